/*
 * Checks the shared helpers for random picks, shuffling, maps, text, numbers, view pools and
 * delayed actions. Picks draw from the engine source and shuffles from the shuffle source, so the
 * random tests script both and also check how many values are left over. That count matters
 * because one extra draw would shift every later result of a seeded run. The other helpers work on
 * their arguments alone, except the delayed action, which needs a frame loop to advance it.
 */
#include "run/MathSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"
#include "rulecore/ScopedRandomSources.h"
#include "rulecore/ScriptedRandom.h"

namespace {

// Both sources scripted and visible, so a test can also check what was not drawn.
struct Scripted {
    Scripted(std::vector<float> engineValues, std::vector<float> shuffleValues = {})
        : engine(std::move(engineValues)), shuffle(std::move(shuffleValues)) {}
    ScriptedRandom engine;
    ScriptedRandom shuffle;
    // This must stay the last member: it refers to both scripts, so it is built after them and
    // destroyed before them, which restores the global sources while the scripts still exist.
    ScopedRandomSources scope{engine, shuffle};
};

}  // namespace

TEST(MathSystemPick, UniformPickFollowsTheDrawAndReportsTheIndex) {
    const std::vector<Item> items{Item::Slime, Item::Key, Item::Pig};
    // Over three items, 0.5 gives 1.5 and index 1, 1.0 is clamped to index 2, and 0.4 gives 1.2
    // and index 1. Every overload uses up one value.
    Scripted random({0.0f, 0.5f, 1.0f, 0.4f});
    // The start value is no valid index, so the check on 1 proves that the call wrote it.
    int32_t index = -5;
    EXPECT_EQ(MathSystem::GetRandom(items), Item::Slime);
    EXPECT_EQ(MathSystem::GetRandom(items, index), Item::Key);
    EXPECT_EQ(index, 1);
    const std::array<Item, 3> array{Item::Slime, Item::Key, Item::Pig};
    EXPECT_EQ(MathSystem::GetRandom(array, index), Item::Pig);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(MathSystem::GetRandom(array), Item::Key);
}

TEST(MathSystemPick, ExclusionsRemoveOneOccurrenceEach) {
    const std::vector<Item> items{Item::Slime, Item::Slime, Item::Key};
    // A, A, B without one A leaves A, B: the lower half of the draws gives A, the upper half B.
    Scripted random({0.49f, 0.5f, 0.0f, 0.9f});
    EXPECT_EQ(MathSystem::GetRandom(items, std::vector<Item>{Item::Slime}), Item::Slime);
    EXPECT_EQ(MathSystem::GetRandom(items, std::vector<Item>{Item::Slime}), Item::Key);
    // Exclusions that are not listed are ignored.
    EXPECT_EQ(MathSystem::GetRandom(items, std::vector<Item>{Item::Pig, Item::Slime, Item::Slime}),
              Item::Key);
    // Nothing is removed here, so all three entries remain and 0.9 x 3 = 2.7 picks index 2, the
    // Key.
    EXPECT_EQ(MathSystem::GetRandom(items, std::vector<Item>{Item::Pig}), Item::Key);
}

// Zero is a real item, Coin, so the returned value alone cannot tell an empty list from a pick.
// The index of -1 can.
TEST(MathSystemPick, NothingToPickGivesValueZeroWithoutDrawing) {
    Scripted random({0.5f});
    int32_t index = 3;
    EXPECT_EQ(MathSystem::GetRandom(std::vector<Item>{}, index), Item::Coin);
    EXPECT_EQ(index, -1);
    // Excluding the only entry must act like an empty list, also without a draw.
    EXPECT_EQ(MathSystem::GetRandom(std::vector<Item>{Item::Key}, std::vector<Item>{Item::Key}), Item::Coin);
    EXPECT_EQ(MathSystem::GetRandomValue(std::map<ItemRare, float>{}), ItemRare::Normal);
    EXPECT_EQ(random.engine.Remaining(), 1u);
}

TEST(MathSystemPick, WeightedPickTakesTheFirstKeyWhoseRunningSumReachesTheDraw) {
    struct Case {
        std::vector<std::pair<ItemRare, float>> weights;
        float v;  // r = v * total
        ItemRare expected;
    };
    const std::vector<std::pair<ItemRare, float>> zeroZeroFive{
        {ItemRare::Normal, 0}, {ItemRare::Rare, 0}, {ItemRare::Epic, 5}};
    const std::vector<std::pair<ItemRare, float>> oneOneTwo{
        {ItemRare::Normal, 1}, {ItemRare::Rare, 1}, {ItemRare::Epic, 2}};
    // For weights 1, 1 and 2 the running sums are 1, 2 and 4. A draw of 0.26 gives r = 1.04, which
    // passes the first sum and stops at Rare; 0.75 gives r = 3 and needs the last sum.
    const Case cases[] = {
        {zeroZeroFive, 0.0f, ItemRare::Normal},  // a zero weight is drawn only at exactly its sum
        {zeroZeroFive, 1e-6f, ItemRare::Epic},
        {zeroZeroFive, 1.0f, ItemRare::Epic},
        {oneOneTwo, 0.25f, ItemRare::Normal},  // r = 1 reaches the first sum: ties fall low
        {oneOneTwo, 0.26f, ItemRare::Rare},
        {oneOneTwo, 0.5f, ItemRare::Rare},
        {oneOneTwo, 0.75f, ItemRare::Epic},
        {{{ItemRare::Epic, 1}, {ItemRare::Normal, 1}},
         0.0f,
         ItemRare::Epic},                                                    // stored order, not value order
        {{{ItemRare::Rare, 0}, {ItemRare::Epic, 0}}, 0.7f, ItemRare::Rare},  // all zero: r = 0
    };
    for (const Case& c : cases) {
        Scripted random({c.v});
        EXPECT_EQ(MathSystem::GetRandomValue(c.weights), c.expected) << "v=" << c.v;
    }
    Scripted random({0.0f});
    // The entries are written with Epic first, but the map sorts them, so r = 0 meets Normal
    // first. The vector of pairs above keeps its written order instead.
    const std::map<ItemRare, float> map{{ItemRare::Epic, 5}, {ItemRare::Rare, 0}, {ItemRare::Normal, 0}};
    EXPECT_EQ(MathSystem::GetRandomValue(map), ItemRare::Normal);  // a std::map walks in key order
}

TEST(MathSystemShuffle, SwapsFromTheBackWithTheShuffleSource) {
    // n = 4: k = 0, swap 0 and 3; n = 3: k = 1, swap 1 and 2; n = 2: k = 1, swap 1 with itself.
    Scripted random({0.3f}, {0.0f, 0.5f, 0.99f});
    std::vector<char> list{'A', 'B', 'C', 'D'};
    MathSystem::Shuffle(list);
    // The list goes from A B C D to D B C A after the first swap and to D C B A after the second.
    EXPECT_EQ(list, (std::vector<char>{'D', 'C', 'B', 'A'}));
    EXPECT_EQ(random.shuffle.Remaining(), 0u);
    // The engine value must be left over, since shuffling may not disturb the stream used for
    // picks.
    EXPECT_EQ(random.engine.Remaining(), 1u);

    std::vector<char> single{'A'};
    MathSystem::Shuffle(single);  // nothing to swap, nothing drawn
    EXPECT_EQ(single, std::vector<char>{'A'});
}

// A missing key is created on first use, so the count starts at 1 and the list with one entry;
// later calls add to what is there.
TEST(MathSystemMaps, CountAppendAndTestOverZero) {
    std::map<Item, int32_t> counts;
    MathSystem::AddDictionaryCount(Item::Slime, counts);
    MathSystem::AddDictionaryCount(Item::Slime, counts);
    MathSystem::AddDictionaryCount(Item::Key, counts);
    EXPECT_EQ(counts, (std::map<Item, int32_t>{{Item::Slime, 2}, {Item::Key, 1}}));

    std::map<ItemRare, std::vector<Item>> lists;
    MathSystem::AddDictionaryListValue(ItemRare::Rare, Item::Key, lists);
    MathSystem::AddDictionaryListValue(ItemRare::Rare, Item::Pig, lists);
    EXPECT_EQ(lists[ItemRare::Rare], (std::vector<Item>{Item::Key, Item::Pig}));

    // A key with count zero and a key that was never added must give the same answer.
    counts[Item::Pig] = 0;
    EXPECT_TRUE(MathSystem::GetDictionaryValueOverZero(Item::Key, counts));
    EXPECT_FALSE(MathSystem::GetDictionaryValueOverZero(Item::Pig, counts));
    EXPECT_FALSE(MathSystem::GetDictionaryValueOverZero(Item::Coin, counts));
}

TEST(MathSystemText, SplitKeepsEmptyPiecesAndReplaceMarksLineBreaks) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(MathSystem::SplitString("a,b;c", ',', ';'), (Pieces{"a", "b", "c"}));
    // Three separators always make four pieces, so leading, doubled and trailing separators show
    // up as empty strings and positions stay aligned.
    EXPECT_EQ(MathSystem::SplitString(",a,,", ',', ';'), (Pieces{"", "a", "", ""}));
    EXPECT_EQ(MathSystem::SplitString("", ',', ';'), (Pieces{""}));

    EXPECT_EQ(MathSystem::ReplaceNewLine("A@B@@", "@"), "A\nB\n\n");
    EXPECT_EQ(MathSystem::ReplaceNewLine("x<br>y", "<br>"), "x\ny");
    // An empty marker matches nothing and leaves the text as it is.
    EXPECT_EQ(MathSystem::ReplaceNewLine("x@y", ""), "x@y");

    EXPECT_EQ(MathSystem::StrToEnum<Item>("Wood_Box"), Item::Wood_Box);
    // An unknown name throws here, whereas ParseEnum returns an empty optional.
    EXPECT_THROW(MathSystem::StrToEnum<Item>("wood_box"), std::invalid_argument);
}

TEST(MathSystemNumbers, ClosestValueMagnitudeFloorAndBoxClamp) {
    int32_t index = -1;
    // Both values are 5 away from 15, and the earlier one wins.
    EXPECT_EQ(MathSystem::GetCloseData(std::vector<float>{10, 20}, 15, index), 10);  // tie: first
    EXPECT_EQ(index, 0);
    // The distances are 5, 35 and 1, so the sign of an entry counts.
    EXPECT_EQ(MathSystem::GetCloseData(std::vector<float>{10, -20, 14}, 15, index), 14);
    EXPECT_EQ(index, 2);
    // An empty list gives value 0 and index 0. Unlike with GetRandom, the index does not reveal
    // that nothing was found, so callers must check for emptiness themselves.
    EXPECT_EQ(MathSystem::GetCloseData(std::vector<int32_t>{}, 15, index), 0);
    EXPECT_EQ(index, 0);

    // The second argument is a minimum magnitude and the sign comes from the first: -0.1 becomes
    // -0.25 and -3 is kept. Zero counts as positive.
    EXPECT_FLOAT_EQ(MathSystem::GetMaxAbsValue(-0.1f, 0.25f), -0.25f);
    EXPECT_FLOAT_EQ(MathSystem::GetMaxAbsValue(0.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(MathSystem::GetMaxAbsValue(3.0f, 0.25f), 3.0f);
    EXPECT_FLOAT_EQ(MathSystem::GetMaxAbsValue(-3.0f, 0.25f), -3.0f);

    // Positions are centres. The box reaches from -50 to 50 in x and -25 to 25 in y, so an object
    // of 20 by 10 may have its centre within 40 and 20 of the middle.
    const Vector2 box{0, 0};
    const Vector2 boxSize{100, 50};
    const Vector2 size{20, 10};
    EXPECT_EQ(MathSystem::LimitBoxPos({10, 5}, size, box, boxSize), (Vector2{10, 5}));      // inside
    EXPECT_EQ(MathSystem::LimitBoxPos({-48, 24}, size, box, boxSize), (Vector2{-40, 20}));  // low x, high y
    EXPECT_EQ(MathSystem::LimitBoxPos({49, -30}, size, box, boxSize), (Vector2{40, -20}));  // high x, low y
    // Wider than the box: against the low edge, whichever side it stuck out of.
    EXPECT_EQ(MathSystem::LimitBoxPos({30, 0}, {120, 10}, box, boxSize), (Vector2{10, 0}));
    EXPECT_EQ(MathSystem::LimitBoxPos({-30, 0}, {120, 10}, box, boxSize), (Vector2{10, 0}));
}

TEST(MathSystemPool, GrowsShrinksAndNeverDestroys) {
    struct View {
        int id = 0;
        bool active = false;
        int shownIndex = -1;
    };
    std::vector<View> pool;
    int created = 0;
    // The counter is raised before the view is built, so identifiers start at 1 and the counter
    // equals the number of views made.
    const auto create = [&created] { return View{++created}; };
    const auto deactivate = [](View& view) { view.active = false; };
    const auto setting = [](View& view, int32_t index) {
        view.active = true;
        view.shownIndex = index;
    };

    MathSystem::SettingViewPool(pool, 3, create, deactivate, setting);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(created, 3);
    // Shrinking only switches off the views past the requested count. The pool keeps its size so
    // that they can be used again.
    MathSystem::SettingViewPool(pool, 1, create, deactivate, setting);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_TRUE(pool[0].active);
    EXPECT_FALSE(pool[1].active);
    EXPECT_FALSE(pool[2].active);
    MathSystem::SettingViewPool(pool, 4, create, deactivate, setting);
    EXPECT_EQ(created, 4);  // the three old views are reused
    // Each active view is set up again on every call, including reused ones, so no index from an
    // earlier use remains.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(pool[static_cast<size_t>(i)].active);
        EXPECT_EQ(pool[static_cast<size_t>(i)].shownIndex, i);
    }
    EXPECT_EQ(pool[3].id, 4);
}

TEST(MathSystemTiming, DelayedActionRunsOnceAfterItsWait) {
    engine::VirtualClock clock(0.02f);
    engine::FrameLoop loop(clock);
    engine::TaskOwner owner;
    int calls = 0;
    const auto handle = loop.Tasks().Start(owner, MathSystem::DelayAct(0.1f, [&calls] { ++calls; }));
    // Four steps of 0.02 s stay below the wait of 0.1 s, so the action may not have run yet.
    loop.RunFrames(4);  // 0.08 s of game time
    EXPECT_EQ(calls, 0);
    // Up to three more frames are allowed instead of exactly one, which leaves room for rounding
    // in the summed time and for the frame that finishes the task.
    EXPECT_TRUE(loop.RunUntilDone(handle, 3));
    EXPECT_EQ(calls, 1);
    // The extra frames show that the finished task does not run again.
    loop.RunFrames(5);
    EXPECT_EQ(calls, 1);
}
