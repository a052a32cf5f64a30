// The title's demonstration: the authored file's reading and checking, and the steps on a
// stepped clock (which slots change after each step, the loop on the changed pictures, a slot
// given neither picture keeping its own, the shake putting every picture back in place).

#include "presentation/IntroAnimationManager.h"

#include "catalogue/ContentLoader.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"
#include "engine/ui/Canvas.h"
#include "presentation/SlotLook.h"
#include "tests/support/TestContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Slots of the form {"Item": name}, `count` of them, all Coin but the first few given.
json Slots(std::vector<json> first = {}, size_t count = IntroAnimationScript::kSlotCount) {
    // The loop runs to `count`, not to the size of `first`, so the length is the one asked for:
    // two given slots are followed by twelve coins, and a count of 13 makes the list that is one
    // too short.
    json slots = json::array();
    for (size_t i = 0; i < count; ++i) slots.push_back(i < first.size() ? first[i] : json{{"Item", "Coin"}});
    return slots;
}

// The default slots are valid, so a test that is about the steps gets no problems from the slots.
json Script(json steps, json slots = Slots()) {
    return json{{"Slots", std::move(slots)}, {"AnimationDatas", std::move(steps)}};
}

// Drops the parsed script and keeps the messages, in the order they were reported, so that a whole
// list can be compared at once.
std::vector<std::string> Problems(const json& root) {
    std::vector<ContentError> errors;
    IntroAnimationScript::Parse(root, errors);
    std::vector<std::string> lines;
    for (const ContentError& error : errors) lines.push_back(error.ToString());
    return lines;
}

}  // namespace

TEST(IntroAnimationScript, ReadsSlotsAndStepsWithTheChangesNotGivenLeftAtNone) {
    std::vector<ContentError> errors;
    const IntroAnimationScript script = IntroAnimationScript::Parse(
        Script(json::array({json{{"SelftIndex", 1}, {"TargetIndex", 0}, {"TargetChangeItem", "Meat"}},
                            json{{"SelftIndex", 13},
                                 {"SelfChangeTreasure", "Miner"},
                                 {"TargetIndex", 12},
                                 {"TargetChangeItem", nullptr}}}),
               Slots({json{{"Item", "Pig"}}, json{{"Treasure", "Lucky_Coin"}}})),
        errors);
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    // A slot's picture lives in one of two parallel arrays, and the other array holds Null at the
    // same index. Slot 0 names an item and slot 1 a treasure, so both directions are covered.
    EXPECT_EQ(script.First_ShowItms[0], Item::Pig);
    EXPECT_EQ(script.First_ShowTreasures[0], Treasure::Null);
    EXPECT_EQ(script.First_ShowItms[1], Item::Null);
    EXPECT_EQ(script.First_ShowTreasures[1], Treasure::Lucky_Coin);
    // Slot 13 is the last; its coin comes from the padding in Slots.
    EXPECT_EQ(script.First_ShowItms[13], Item::Coin);
    // Fatal on failure, because the lines below index both steps.
    ASSERT_EQ(script.AnimationDatas.size(), 2u);
    const IntroAnimationData& first = script.AnimationDatas[0];
    EXPECT_EQ(first.SelftIndex, 1);
    EXPECT_EQ(first.SelfChangeItem, Item::Null);
    EXPECT_EQ(first.SelfChangeTreasure, Treasure::Null);
    EXPECT_EQ(first.TargetIndex, 0);
    EXPECT_EQ(first.TargetChangeItem, Item::Meat);
    EXPECT_EQ(first.TargetChangeTreasure, Treasure::Null);
    const IntroAnimationData& second = script.AnimationDatas[1];
    EXPECT_EQ(second.SelfChangeTreasure, Treasure::Miner);
    // This field was written as an explicit null in the JSON, and it reads the same as a field
    // left out.
    EXPECT_EQ(second.TargetChangeItem, Item::Null);
}

TEST(IntroAnimationScript, NamesEveryMistakeWithItsPlace) {
    // A step without mistakes; each case built from it spoils one thing, so one message is
    // expected.
    const json step{{"SelftIndex", 0}, {"TargetIndex", 1}};
    // Works on a copy of the step, so the cases don't affect each other. A known field is
    // overwritten, and a field the step lacks is added, which is how the misspelt name gets in.
    const auto with = [&](const char* field, json value) {
        json changed = step;
        changed[field] = std::move(value);
        return Script(json::array({changed}));
    };
    struct Case {
        const char* what;
        json root;
        std::vector<std::string> problems;
    };
    // The lists are compared whole, so a case also fails if its one mistake sets off a second
    // message. Indices are valid from 0 to 13, so 14 and -1 sit just outside each end. The string
    // "2" is refused although it looks like a number, and "Pig" is a valid item name but not a
    // treasure name.
    const std::vector<Case> cases = {
        {"a slot past the last",
         with("TargetIndex", 14),
         {"intro_animation.json: AnimationDatas[0]: TargetIndex: slot 14 is out of range (0 to 13)"}},
        {"a slot before the first",
         with("SelftIndex", -1),
         {"intro_animation.json: AnimationDatas[0]: SelftIndex: slot -1 is out of range (0 to 13)"}},
        {"a slot that is no number",
         with("SelftIndex", "2"),
         {"intro_animation.json: AnimationDatas[0]: SelftIndex: expected a slot number, got \"2\""}},
        {"no target",
         Script(json::array({json{{"SelftIndex", 0}}})),
         {"intro_animation.json: AnimationDatas[0]: TargetIndex: missing"}},
        {"an unknown item",
         with("SelfChangeItem", "Pigg"),
         {"intro_animation.json: AnimationDatas[0]: SelfChangeItem: unknown Item name \"Pigg\""}},
        {"an item name for a treasure",
         with("TargetChangeTreasure", "Pig"),
         {"intro_animation.json: AnimationDatas[0]: TargetChangeTreasure: unknown Treasure name \"Pig\""}},
        {"a misspelt field",
         with("TargetChangeItm", "Pig"),
         {"intro_animation.json: AnimationDatas[0]: TargetChangeItm: unknown field"}},
        {"an item and a treasure for one slot",
         Script(json::array({json{{"SelftIndex", 0},
                                  {"TargetIndex", 1},
                                  {"TargetChangeItem", "Pig"},
                                  {"TargetChangeTreasure", "Miner"}}})),
         {"intro_animation.json: AnimationDatas[0]: TargetChangeTreasure: names a treasure beside the item "
          "of "
          "TargetChangeItem"}},
        {"no steps",
         Script(json::array()),
         {"intro_animation.json: AnimationDatas: expected a list of at least one step"}},
        {"thirteen slots",
         Script(json::array({step}), Slots({}, 13)),
         {"intro_animation.json: Slots: expected a list of 14 pictures"}},
        {"a slot showing nothing",
         Script(json::array({step}), Slots({json::object()})),
         {"intro_animation.json: Slots[0]: shows nothing: name an Item or a Treasure"}},
        {"an unknown treasure in a slot",
         Script(json::array({step}), Slots({json{{"Treasure", "Lucky_Coins"}}})),
         {"intro_animation.json: Slots[0]: Treasure: unknown Treasure name \"Lucky_Coins\""}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure, since the cases share one assertion.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Problems(c.root), c.problems);
    }
}

TEST(IntroAnimationScript, TheCheckWantsARecordWithAPictureForEveryName) {
    TestContent content;
    content.AddItem(Item::Pig);
    content.AddItem(Item::Coin);
    // Meat has a record but an empty picture, which Check reports differently from a record that
    // isn't there.
    content.AddItem(Item::Meat).Image = ImageRef{};
    content.AddTreasure(Treasure::Miner);
    std::vector<ContentError> errors;
    const IntroAnimationScript script = IntroAnimationScript::Parse(
        Script(json::array({json{{"SelftIndex", 0}, {"SelfChangeItem", "Meat"}, {"TargetIndex", 1}},
                            json{{"SelftIndex", 2}, {"TargetIndex", 3}, {"TargetChangeTreasure", "Miner"}}}),
               Slots({json{{"Item", "Pig"}}, json{{"Treasure", "Lucky_Coin"}}, json{{"Item", "Dragon"}}})),
        errors);
    // Lucky_Coin and Dragon have no record here and still parse: Parse looks at whether a name
    // exists in its enum, and the catalogue is left to Check.
    ASSERT_TRUE(errors.empty());
    std::vector<std::string> lines;
    for (const ContentError& error :
         IntroAnimationScript::Check(script, ItemManager::Instance(), TreasureManager::Instance()))
        lines.push_back(error.ToString());
    // Slots are reported before steps, each in index order. Pig, the coins that pad the list and
    // Miner have a record with a picture, so they add no line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "intro_animation.json: Slots[1]: Treasure: no record for treasure Lucky_Coin",
                         "intro_animation.json: Slots[2]: Item: no record for item Dragon",
                         "intro_animation.json: AnimationDatas[0]: SelfChangeItem: item Meat has no picture",
                     }));
}

// (reeldebt-lab check, run on the shipped content by CTest, checks its names against the catalogue.)
TEST(IntroAnimationScript, TheShippedDemonstrationReadsWithoutProblems) {
    std::vector<ContentError> errors;
    const IntroAnimationScript script = IntroAnimationScript::Read(ContentLoader::DefaultFolder(), errors);
    // Adds one failure for each problem, so a broken file shows all its messages in a single run.
    for (const ContentError& error : errors) ADD_FAILURE() << error.ToString();
    EXPECT_GE(script.AnimationDatas.size(), 6u);
}

namespace {

// Fourteen picture slots on a phone-sized canvas, the manager, and a clock of 20 ms frames (one
// fixed step each), with a catalogue whose every picture is its own.
struct DemoFixture {
    DemoFixture() {
        // Uses the phone's portrait size, which also settles the scale that the manager's callback
        // reads.
        canvas->Fit({540, 960});
        // The picture is named after the enum name, so the sprite name a slot shows tells which
        // record it came from.
        for (const Item item : {Item::Pig, Item::Butcher, Item::Meat, Item::Slime, Item::Coin})
            content.AddItem(item).Image = ImageRef{"picture/" + std::string(EnumName(item))};
        for (const Treasure treasure : {Treasure::Lucky_Coin, Treasure::Treasure_Map})
            content.AddTreasure(treasure).Image = ImageRef{"picture/" + std::string(EnumName(treasure))};
        for (size_t slot = 0; slot < demo.IntroImages.size(); ++slot) {
            auto& image = canvas->AddChild<engine::Image>("Slot" + std::to_string(slot));
            // Places the slots 60 apart in one row, from -400 for slot 0 to 380 for slot 13. At 50
            // wide they don't overlap, and each has its own starting position for the shake tests.
            image.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {float(slot) * 60.0f - 400.0f, 0.0f},
                                                        {50.0f, 50.0f}));
            // The manager is given pointers to images that are children of the canvas, and all
            // fourteen are set before a test calls Setting or Play.
            demo.IntroImages[slot] = &image;
        }
        canvas->Layout();
    }

    // Every slot a coin, and one step, playing.
    void PlayOneStepOnCoins(const IntroAnimationData& step) {
        // A script of one step loops on that step, so the same two slots shake again after each
        // rest; the hold test relies on this to get a second shake.
        IntroAnimationScript script;
        script.First_ShowItms.fill(Item::Coin);
        script.AnimationDatas = {step};
        demo.Setting(script);
        demo.Play();
    }

    // The pictures of the first four slots ("" for a hidden one).
    std::vector<std::string> Shown() const {
        // A slot with neither an item nor a treasure is expected to be inactive, so the active
        // flag is read before the sprite name, which could otherwise be mistaken for a shown
        // picture.
        std::vector<std::string> shown;
        for (size_t slot = 0; slot < 4; ++slot) {
            const engine::Image& image = *demo.IntroImages[slot];
            shown.push_back(image.IsActive() ? image.SpriteName() : "");
        }
        return shown;
    }

    // Frames until `steps` steps have changed their pictures; the time it took.
    double RunToStep(int steps) {
        // `steps` is the total since Play, not a number of further steps, while the returned time
        // counts from this call. The limit of 1000 frames is 20 s of clock time; a demonstration
        // that stalls ends the loop and fails the check below instead of hanging.
        const double start = loop.Time().time;
        for (int frame = 0; frame < 1000 && demo.StepsTaken() < steps; ++frame) {
            loop.Tick();
            canvas->Layout();
        }
        EXPECT_EQ(demo.StepsTaken(), steps);
        return loop.Time().time - start;
    }

    TestContent content;
    // Members are initialised in the order they are declared: the loop takes the clock, and the
    // manager takes the loop's tasks and the canvas, so these have to come before it.
    engine::VirtualClock clock{0.02f};
    engine::FrameLoop loop{clock};
    std::shared_ptr<engine::Canvas> canvas = std::make_shared<engine::Canvas>();
    // The canvas holds the manager as a child and the fixture keeps a reference to it. The
    // callback captures `this` and reads the scale when it is called, so the fixture must stay
    // where it was constructed.
    IntroAnimationManager& demo = canvas->AddChild<IntroAnimationManager>(loop.Tasks(), [this] {
        return engine::Vec2{canvas->Scale(), canvas->Scale()};
    });
};

}  // namespace

TEST(IntroAnimationManager, EachStepChangesItsTwoSlotsAndTheLoopGoesOnFromTheChangedPictures) {
    DemoFixture f;
    IntroAnimationScript script;
    script.First_ShowItms[0] = Item::Pig;
    script.First_ShowItms[1] = Item::Butcher;
    script.First_ShowTreasures[2] = Treasure::Lucky_Coin;
    // Slot 3 shows nothing at first.
    IntroAnimationData butcher;  // the butcher stays (neither picture), the pig becomes meat
    butcher.SelftIndex = 1;
    // The self fields are left at their Null defaults, so slot 1 shakes but keeps its picture.
    butcher.TargetIndex = 0;
    butcher.TargetChangeItem = Item::Meat;
    IntroAnimationData map;  // a treasure for an item's place, an item in the empty slot
    map.SelftIndex = 2;
    map.SelfChangeTreasure = Treasure::Treasure_Map;
    map.TargetIndex = 3;
    map.TargetChangeItem = Item::Coin;
    IntroAnimationData slime;  // the meat becomes a slime; the butcher given neither stays
    slime.SelftIndex = 0;
    slime.SelfChangeItem = Item::Slime;
    slime.TargetIndex = 1;
    script.AnimationDatas = {butcher, map, slime};
    f.demo.Setting(script);
    f.demo.Play();

    using Pictures = std::vector<std::string>;
    // No frame has run yet: the starting pictures are up as soon as Setting and Play return.
    EXPECT_EQ(f.Shown(), (Pictures{"picture/Pig", "picture/Butcher", "picture/Lucky_Coin", ""}));
    // One row for each step taken. The script has three steps, so rows four and five are the first
    // two again: slot 0 goes from slime back to meat, while the map step names pictures that are
    // already shown and changes nothing.
    const std::vector<Pictures> afterStep = {
        {"picture/Meat", "picture/Butcher", "picture/Lucky_Coin", ""},
        {"picture/Meat", "picture/Butcher", "picture/Treasure_Map", "picture/Coin"},
        {"picture/Slime", "picture/Butcher", "picture/Treasure_Map", "picture/Coin"},
        // The first step again, on the changed pictures: nothing goes back to how it began.
        {"picture/Meat", "picture/Butcher", "picture/Treasure_Map", "picture/Coin"},
        {"picture/Meat", "picture/Butcher", "picture/Treasure_Map", "picture/Coin"},
    };
    // 2 s of rest, then every step shakes for the shake's time (0.75 s, ended at the fixed step
    // that reaches it) and rests 0.75 s before the next.
    const double shake = ShakeEffect::kShakeTime;
    for (size_t step = 0; step < afterStep.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        // The step number is passed as a running total, so each call runs just the one step that
        // follows the last.
        const double took = f.RunToStep(static_cast<int>(step) + 1);
        // A step is counted when its shake ends, so the time between two counts is the rest before
        // the shake plus the shake itself: 2 + 0.75 = 2.75 s for the first and 0.75 + 0.75 = 1.5 s
        // for the others.
        const double expected =
            step == 0 ? IntroAnimationManager::kFirstRest + shake : IntroAnimationManager::kStepRest + shake;
        // The shake ends on a whole fixed step, and 0.75 s is 37.5 steps of 20 ms, so exact times
        // can't be expected. The tolerance is two and a half frames.
        EXPECT_NEAR(took, expected, 0.05);
        EXPECT_EQ(f.Shown(), afterStep[step]);
    }
}

TEST(IntroAnimationManager, OnlyTheStepsTwoSlotsShakeAndBothEndWhereTheyStarted) {
    DemoFixture f;
    IntroAnimationData step;
    step.SelftIndex = 5;
    step.TargetIndex = 9;
    step.TargetChangeItem = Item::Pig;
    f.PlayOneStepOnCoins(step);

    // Taken after Play but before the first frame, while the first rest still holds each slot in
    // place.
    std::vector<engine::Vec2> origins;
    for (const engine::Image* image : f.demo.IntroImages) origins.push_back(image->Rect().anchoredPosition);
    // Counts, for each slot, the frames that end with it away from its origin.
    std::vector<int> movedFrames(origins.size(), 0);
    while (f.demo.StepsTaken() < 1) {
        f.loop.Tick();
        for (size_t slot = 0; slot < origins.size(); ++slot) {
            const engine::Vec2 at = f.demo.IntroImages[slot]->Rect().anchoredPosition;
            if (at.x != origins[slot].x || at.y != origins[slot].y) ++movedFrames[slot];
        }
    }
    for (size_t slot = 0; slot < origins.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const bool shaken = slot == 5 || slot == 9;
        // Every fixed step of the shake moves it (37 or 38 of them); no other slot moves at all.
        if (shaken) {
            // The frame that ends the shake is not counted, because the picture is back at its
            // origin by then. That leaves 36 or 37 of the 37 or 38 steps, and the lower figure is
            // the bound.
            EXPECT_GE(movedFrames[slot], 36);
        } else {
            EXPECT_EQ(movedFrames[slot], 0);
        }
        const engine::Vec2 at = f.demo.IntroImages[slot]->Rect().anchoredPosition;
        // Compared exactly: the shake has to restore the starting position, not come close to it,
        // or small errors would add up as the demonstration loops.
        EXPECT_EQ(at.x, origins[slot].x);
        EXPECT_EQ(at.y, origins[slot].y);
    }
    EXPECT_EQ(f.demo.IntroImages[9]->SpriteName(), "picture/Pig");
}

TEST(IntroAnimationManager, HeldItBeginsNoStepUntilLetGoButFinishesTheOneUnderWay) {
    DemoFixture f;
    IntroAnimationData step;
    step.SelftIndex = 0;
    step.SelfChangeItem = Item::Pig;
    step.TargetIndex = 1;
    step.TargetChangeItem = Item::Meat;
    f.PlayOneStepOnCoins(step);
    // Held before the first frame, so the first rest runs while the hold is on.
    f.demo.Hold(true);
    // Without the hold, two steps would have ended by now, at about 2.75 s and 4.25 s.
    for (int frame = 0; frame < 250; ++frame) f.loop.Tick();  // 5 s
    EXPECT_EQ(f.demo.StepsTaken(), 0);
    f.demo.Hold(false);
    // The first rest ran out during the hold, so the shake begins at once and the time is that of
    // the shake alone, with no further 2 s.
    EXPECT_NEAR(f.RunToStep(1), ShakeEffect::kShakeTime, 0.05);

    // Held in the middle of the next shake: that step still ends, then nothing more.
    const engine::Vec2 home = f.demo.IntroImages[0]->Rect().anchoredPosition;
    // The image's position is the one sign from outside that a shake has begun, since the count
    // goes up when a shake ends.
    const auto atHome = [&] {
        const engine::Vec2 at = f.demo.IntroImages[0]->Rect().anchoredPosition;
        return at.x == home.x && at.y == home.y;
    };
    // Runs until slot 0 leaves its place. The 100 frames are 2 s, well over the 0.75 s rest, so
    // running out means that no shake came.
    for (int frame = 0; frame < 100 && atHome(); ++frame) f.loop.Tick();
    ASSERT_FALSE(atHome()) << "the next shake began";
    f.demo.Hold(true);
    // Another 5 s, enough for several more steps if the hold let them begin. The count stops at 2:
    // the first step and the one caught in the middle.
    for (int frame = 0; frame < 250; ++frame) f.loop.Tick();
    EXPECT_EQ(f.demo.StepsTaken(), 2);
    EXPECT_TRUE(atHome());
}

// With frames, a slot dresses for what it shows: a treasure sits on a smaller tile over a tray,
// at the treasure row's picture size, and a step that turns it into an item takes both back to
// the machine's plain cell. The shake then moves the tile, the picture riding on it.
TEST(IntroAnimationManager, ATreasureIsDressedAsATreasureAndTheShakeMovesItsTile) {
    DemoFixture f;
    std::vector<engine::Image*> places, tiles;
    for (size_t slot = 0; slot < f.demo.IntroImages.size(); ++slot) {
        engine::Image& picture = *f.demo.IntroImages[slot];
        auto& place = f.canvas->AddChild<engine::Image>("Place" + std::to_string(slot));
        auto& tile = f.canvas->AddChild<engine::Image>("Tile" + std::to_string(slot));
        // The tile takes over the slot's rectangle before the picture's own position is cleared;
        // the other way round, the tiles would all land at the centre.
        tile.SetRect(picture.Rect());
        picture.Rect().anchoredPosition = {0, 0};
        // From here the picture's position is relative to its tile, so {0, 0} keeps it centred
        // however the tile moves.
        picture.SetParent(tile);
        // The frames are in place before Setting and Play, so the first pictures are already
        // dressed with them.
        f.demo.IntroFrames[slot] = {&place, &tile};
        places.push_back(&place);
        tiles.push_back(&tile);
    }
    IntroAnimationScript script;
    script.First_ShowItms.fill(Item::Coin);
    // The fill above also put a coin in slot 2; it is cleared so that the slot names a treasure
    // alone.
    script.First_ShowItms[2] = Item::Null;
    script.First_ShowTreasures[2] = Treasure::Lucky_Coin;
    IntroAnimationData step;  // the treasure becomes a pig
    step.SelftIndex = 2;
    step.SelfChangeItem = Item::Pig;
    // Slot 3 is given no picture, so it stays a coin and serves as the plain item to compare with.
    step.TargetIndex = 3;
    script.AnimationDatas = {step};
    f.demo.Setting(script);
    f.demo.Play();
    // One frame into the 2 s rest, so the looks below are checked before anything shakes.
    f.loop.Tick();

    // The expected dress of a slot: whether the tray is shown, the width of the tile, and the size
    // of the picture.
    struct Look {
        bool place;
        float tile;
        engine::Vec2 picture;
    };
    const Look item{false,
                    IntroAnimationManager::kCellSize,
                    {IntroAnimationManager::kItemPictureSize, IntroAnimationManager::kItemPictureSize}};
    const Look treasure{true, IntroAnimationManager::kTreasureTileSize, SlotLook::kSmallPictureSize};
    const auto expectLook = [&](size_t slot, const Look& look) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(places[slot]->IsActive(), look.place);
        EXPECT_EQ(tiles[slot]->Rect().sizeDelta.x, look.tile);
        EXPECT_EQ(f.demo.IntroImages[slot]->Rect().sizeDelta.x, look.picture.x);
        EXPECT_EQ(f.demo.IntroImages[slot]->Rect().sizeDelta.y, look.picture.y);
    };
    expectLook(2, treasure);
    expectLook(3, item);

    const engine::Vec2 tileHome = tiles[2]->Rect().anchoredPosition;
    bool tileMoved = false, pictureMoved = false;
    while (f.demo.StepsTaken() < 1) {
        f.loop.Tick();
        const engine::Vec2 at = tiles[2]->Rect().anchoredPosition;
        const engine::Vec2 picture = f.demo.IntroImages[2]->Rect().anchoredPosition;
        // Gathered over all the frames, because the tile is back in its place by the time the step
        // is counted.
        tileMoved |= at.x != tileHome.x || at.y != tileHome.y;
        pictureMoved |= picture.x != 0 || picture.y != 0;
    }
    EXPECT_TRUE(tileMoved);
    EXPECT_FALSE(pictureMoved) << "the picture rides on its tile";
    EXPECT_EQ(f.demo.IntroImages[2]->SpriteName(), "picture/Pig");
    // The picture is now an item, so the tray is hidden again and the tile and picture have gone
    // back to the item sizes.
    expectLook(2, item);
}
