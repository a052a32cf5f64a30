// The gold effects on small fixed grids: who gains what, which effects light up where and in
// which order, how long a source's step lasts, and the chance rolls at their edges.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ItemData.h"
#include "catalogue/JsonFieldReader.h"
#include "catalogue/JsonFieldWriter.h"
#include "effects/GameEffects.h"
#include "effects/gold/SpinEvent_Add_Percent_Gold.h"
#include "effects/gold/SpinEvent_Add_RarePercent.h"
#include "effects/gold/SpinEvent_Inven_Item_Plus_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Near_Slot_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Row_Item_Gold.h"
#include "effects/gold/SpinEvent_Turn_PlusGold.h"
#include "rulecore/EffectRegistry.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/StageItemData.h"
#include "tests/support/SpinFixture.h"

namespace {

using Played = SilentEffectPlayer::Played;
using Cell = std::pair<int32_t, int32_t>;
using Kind = HeadlessRunPopups::Kind;

// One effect as the player showed it: its kind and its cell. The defaulted comparison covers both,
// so a single EXPECT_EQ on two vectors of these checks kinds, cells, order and the number of plays
// together.
struct Shown {
    Effect kind;
    Cell at;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Shown. A failed comparison then prints entries such as Heart(2,1) instead of raw bytes.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << EnumName(shown.kind) << "(" << shown.at.first << "," << shown.at.second << ")";
}

class GoldEffectsTest : public SpinFixture {
protected:
    // Every test's source is a Key; the effect is set up after it is given to the record.
    template <typename T>
    std::shared_ptr<T> GiveKey() {
        // The record and the caller share one object, so fields set through the returned pointer
        // reach every Key that plays from this record. Set them before Spin(). A second call
        // replaces the record's effect, which the pacing test uses to go from case to case.
        auto effect = std::make_shared<T>();
        Record(Item::Key).SpinEvent = effect;
        return effect;
    }

    // The same instances, at the given positions, in the next spin.
    void PlaceAgain(std::vector<FixedPlacement::Entry> entries) {
        // Takes instances rather than item kinds, so whatever an instance carries from the last
        // spin comes along. Call it before the spin it is meant for.
        Machine().SetNextPlacement(FixedPlacement{std::move(entries), {}});
    }

    // Flattens the player's record into comparable values, oldest first. Nothing here clears that
    // record, so after a second spin the list would still begin with the plays of the first.
    std::vector<Shown> PlayedList() {
        std::vector<Shown> shown;
        for (const Played& played : Views().effects.played())
            shown.push_back({played.kind, {played.x, played.y}});
        return shown;
    }
};

// ---- Gold for the neighbours ------------------------------------------------------------------

TEST_F(GoldEffectsTest, NearItemNearGoldFeedsEachListedNeighbourInItsOwnBeat) {
    // A plain item pays 1, so a fed Slime pays 1 + 3 = 4. One Slime stands beside the Key and the
    // other diagonally, which shows that both directions count; (4, 1) is two columns away and
    // stays at 1.
    const auto effect = GiveKey<SpinEvent_Near_Item_Near_Gold>();
    effect->SelfEffect = Effect::Heart;
    effect->NearItems = {Item::Slime};
    effect->TargetEffect = Effect::Blade;
    effect->PlusGold = 3;
    At(Item::Key, 2, 1);
    At(Item::Slime, 1, 1);
    At(Item::Slime, 3, 2);
    At(Item::Coin, 2, 2);   // not listed
    At(Item::Slime, 4, 1);  // not a neighbour
    ASSERT_TRUE(Spin());
    EXPECT_EQ(SlotAt(1, 1).Gold, 4);
    EXPECT_EQ(SlotAt(3, 2).Gold, 4);
    EXPECT_EQ(SlotAt(2, 1).Gold, 1);  // the source gains nothing itself
    EXPECT_EQ(SlotAt(2, 2).Gold, 1);
    EXPECT_EQ(SlotAt(4, 1).Gold, 1);
    // The source's Heart comes back before each Blade because every match is a beat of its own.
    // Playing all the matches at once would give one Heart followed by two Blades.
    const std::vector<Shown> expected{
        {Effect::Heart, {2, 1}}, {Effect::Blade, {1, 1}}, {Effect::Heart, {2, 1}}, {Effect::Blade, {3, 2}}};
    EXPECT_EQ(PlayedList(), expected);
}

// The two factors multiply each other and do not add up: the Slime pays 1 x 2 x 2 = 4. With a
// factor of 2 a sum would also give 4, so the check on Multiple and the following spin matter as
// well.
TEST_F(GoldEffectsTest, NearItemNearGoldMultipleFromTwoSourcesMultipliesTwiceForOneSpin) {
    const auto effect = GiveKey<SpinEvent_Near_Item_Near_Gold_Multiple>();
    effect->SelfEffect = Effect::Heart;
    effect->NearItems = {Item::Slime};
    effect->TargetEffect = Effect::Blade;
    effect->GoldMultiple = 2;
    At(Item::Key, 0, 1);
    At(Item::Key, 2, 1);
    // The instance is kept because the second spin has to place this very Slime, with any factor
    // still on it, and not a fresh one.
    const auto slime = At(Item::Slime, 1, 1);
    At(Item::Coin, 1, 0);  // next to both, not listed
    ASSERT_TRUE(Spin());
    // The factor sits on the instance and can still be read once the spin has returned. It must be
    // gone before the next payout, or the lone Slime below would pay 4 again.
    EXPECT_EQ(slime->Multiple, 4.0f);
    EXPECT_EQ(SlotAt(1, 1).Gold, 4);
    EXPECT_EQ(SlotAt(1, 0).Gold, 1);
    const std::vector<Shown> expected{
        {Effect::Heart, {0, 1}}, {Effect::Blade, {1, 1}}, {Effect::Heart, {2, 1}}, {Effect::Blade, {1, 1}}};
    EXPECT_EQ(PlayedList(), expected);

    // Without the sources the next spin pays the plain amount again.
    PlaceAgain({{slime, 1, 1}});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(SlotAt(1, 1).Gold, 1);
}

// ---- Gold for the source ------------------------------------------------------------------

TEST_F(GoldEffectsTest, RowItemGoldCountsListedItemsOfItsRowLeftToRight) {
    // Two items match, so the Key pays 1 + 2 x 2 = 5. The Slime at (2, 0) touches the Key and is
    // listed, yet adds nothing, which separates this rule from the neighbour effects.
    const auto effect = GiveKey<SpinEvent_Row_Item_Gold>();
    effect->SelfEffect = Effect::Heart;
    effect->Items = {Item::Slime, Item::Coin};
    effect->TargetEffect = Effect::Blade;
    effect->AddGold = 2;
    At(Item::Key, 2, 1);
    At(Item::Slime, 4, 1);
    At(Item::Coin, 0, 1);
    At(Item::Wood_Box, 1, 1);  // not listed
    At(Item::Slime, 2, 0);     // the column, not the row
    ASSERT_TRUE(Spin());
    EXPECT_EQ(SlotAt(2, 1).Gold, 5);
    // The Coin at x = 0 lights up before the Slime at x = 4, although the Slime is both placed
    // first and listed first. The order therefore comes from the columns of the row, not from
    // either list.
    const std::vector<Shown> expected{
        {Effect::Heart, {2, 1}}, {Effect::Blade, {0, 1}}, {Effect::Heart, {2, 1}}, {Effect::Blade, {4, 1}}};
    EXPECT_EQ(PlayedList(), expected);
}

// With Turn = 3 the count goes 1, 2 and then back to 0 on the paying spin, where the Key gives 1 +
// 5 = 6. The fourth spin shows 1 again, so a payout starts a new round.
TEST_F(GoldEffectsTest, TurnPlusGoldPaysEveryThirdSpinOnTheGridAndCountsAgain) {
    const auto effect = GiveKey<SpinEvent_Turn_PlusGold>();
    effect->Turn = 3;
    effect->AddGold = 5;
    const auto key = At(Item::Key, 2, 2);
    // Each row is one spin: the gold of the Key's cell and the counter text as they stand after
    // the spin. On the third row the text is already back at 0.
    const struct {
        int32_t gold;
        const char* counter;
    } spins[] = {{1, "1"}, {1, "2"}, {6, "0"}, {1, "1"}};
    for (const auto& expected : spins) {
        ASSERT_TRUE(Spin());
        EXPECT_EQ(SlotAt(2, 2).Gold, expected.gold);
        EXPECT_EQ(SlotAt(2, 2).TurnText, expected.counter);
        // The same Key returns to the same cell, so the count can carry on and both lookups at (2,
        // 2) read the item under test in every round.
        PlaceAgain({{key, 2, 2}});
    }
    // The Key is the only item, so the total is the sum of the four rows: 1 + 1 + 6 + 1 = 9.
    EXPECT_EQ(Data().GameMoney, 9);
}

// The Keys stand in opposite corners, neither neighbours nor in one row, and one Slime is not
// placed at all. Ownership alone decides what counts; the Coin is owned too but is not listed, so
// it adds nothing.
TEST_F(GoldEffectsTest, InvenItemPlusGoldCountsTheOtherOwnedInstancesWhereverTheyAre) {
    const auto effect = GiveKey<SpinEvent_Inven_Item_Plus_Gold>();
    effect->InvenItems = {Item::Key, Item::Slime};
    effect->PlusGold = 2;
    At(Item::Key, 0, 0);
    At(Item::Key, 4, 3);
    Own(Item::Slime);  // owned, not on the grid this spin
    At(Item::Coin, 2, 2);
    ASSERT_TRUE(Spin());
    // Each key: 1 + 2 for the other key + 2 for the slime; never itself.
    EXPECT_EQ(SlotAt(0, 0).Gold, 5);
    EXPECT_EQ(SlotAt(4, 3).Gold, 5);
    EXPECT_EQ(SlotAt(2, 2).Gold, 1);
    // This class has no effect fields of its own, so gold arrives without anything being played.
    EXPECT_TRUE(Views().effects.played().empty());
}

// Two Keys with a factor of 2 each give 2 x 2 = 4 for every rarity in the map.
TEST_F(GoldEffectsTest, AddRarePercentFromTwoSourcesLeavesFourForTheBetterRarities) {
    GiveKey<SpinEvent_Add_RarePercent>()->MultipleValue = 2;
    At(Item::Key, 0, 0);
    At(Item::Key, 3, 2);
    // This spin reaches a tax turn, so no offer uses the factors up before we look.
    Data().SpinCount = 9;
    ASSERT_TRUE(Spin());
    // Checks the premise of the test first: if an offer had opened instead of the tax popup, the
    // map below would no longer show what the sources left there.
    ASSERT_EQ(Views().popups.opened().back().kind, Kind::PayTax);
    // The whole map is compared, so an entry for any further rarity would fail as well. Powers of
    // two are exact in a float, which makes plain equality fine here.
    const std::map<ItemRare, float> expected{
        {ItemRare::Rare, 4.0f}, {ItemRare::Epic, 4.0f}, {ItemRare::Unique, 4.0f}};
    EXPECT_EQ(Data().MultipleRarePercet, expected);
}

// ---- Pacing -----------------------------------------------------------------------------------

// Source Key at (2, 1) between two listed Slimes, which are both its neighbours and in its row.
// The self effect lasts 0.25 s and the target effect 0.5 s: effects played together cost the
// longest of them, effects played one match at a time cost the longest of each beat.
TEST_F(GoldEffectsTest, OneSourceWaitsPerBeatOrOnceAsItsEffectSays) {
    // Declared outside the cases because the lambdas capture it by reference and run later, in the
    // loop at the end of the test.
    const std::vector<Item> slimes{Item::Slime};
    // Each case installs its own effect on the Key and names the seconds it should add. Two
    // matches in separate beats cost 2 x max(0.25, 0.5) = 1.0, all hits together cost 0.5, and a
    // lone Heart costs 0.25. The gold amounts stay at their default of 0 because only time is
    // measured.
    const struct {
        const char* name;
        std::function<void()> give;
        double seconds;
    } cases[] = {
        {"Near_Item_Near_Gold one beat per match",
         [&] {
             const auto e = GiveKey<SpinEvent_Near_Item_Near_Gold>();
             e->SelfEffect = Effect::Heart;
             e->NearItems = slimes;
             e->TargetEffect = Effect::Blade;
         },
         1.0},
        {"Near_Item_Near_Gold_Multiple one beat per match",
         [&] {
             const auto e = GiveKey<SpinEvent_Near_Item_Near_Gold_Multiple>();
             e->SelfEffect = Effect::Heart;
             e->NearItems = slimes;
             e->TargetEffect = Effect::Blade;
         },
         1.0},
        {"Row_Item_Gold one beat per match",
         [&] {
             const auto e = GiveKey<SpinEvent_Row_Item_Gold>();
             e->SelfEffect = Effect::Heart;
             e->Items = slimes;
             e->TargetEffect = Effect::Blade;
         },
         1.0},
        {"Near_Slot_Near_Gold_Multiple all hits at once",
         [&] {
             const auto e = GiveKey<SpinEvent_Near_Slot_Near_Gold_Multiple>();
             e->SelfEffect = Effect::Heart;
             e->TargetEffect = Effect::Blade;
             // At 100 both Slimes are hit whatever is rolled, so the Blade's 0.5 s is sure to be
             // part of the step.
             e->RandomPercent = 100;
         },
         0.5},
        {"Add_Percent_Gold its own effect only",
         [&] {
             const auto e = GiveKey<SpinEvent_Add_Percent_Gold>();
             e->SelfEffect = Effect::Heart;
             e->Percent = 100;
         },
         0.25},
    };
    // Measures one spin on the run's own clock. The run data is replaced before the items are
    // placed, so the second call starts from the same three items instead of adding three more. A
    // lambda that returns a value cannot use ASSERT_TRUE, hence the EXPECT_TRUE.
    const auto spinSeconds = [this] {
        Data() = StageGameData();
        At(Item::Key, 2, 1);
        At(Item::Slime, 1, 1);
        At(Item::Slime, 3, 1);
        const double start = run->Now();
        EXPECT_TRUE(Spin());
        return run->Now() - start;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed once per case, so the instant and the timed spin run the same effect and
        // differ only in the durations.
        c.give();
        Views().effects.SetDuration(Effect::Heart, 0);
        Views().effects.SetDuration(Effect::Blade, 0);
        // The baseline holds everything a spin costs apart from the effects. Subtracting it leaves
        // only the waits for Heart and Blade.
        const double instant = spinSeconds();
        Views().effects.SetDuration(Effect::Heart, 0.25f);
        Views().effects.SetDuration(Effect::Blade, 0.5f);
        const double timed = spinSeconds();
        // Each wait of 0 s still lasts a frame in the instant spin.
        EXPECT_NEAR(timed - instant, c.seconds, 3.0 / 60);
    }
}

// ---- Chance rolls -----------------------------------------------------------------------------

struct ChanceCase {
    // Becomes part of the test's name, so it must be unique within its suite and consist of
    // characters GoogleTest accepts there.
    const char* name;
    // On a scale of 0 to 100, while the rolls run from 0 to 1; the effects divide by 100 before
    // comparing.
    float percent;
    std::vector<float> rolls;  // the engine's draws, in order
    std::vector<bool> hits;    // one per roll
};

// Keeps the parameter readable in test listings and failures, where GoogleTest would otherwise
// dump the bytes of the struct.
void PrintTo(const ChanceCase& c, std::ostream* out) {
    *out << c.name;
}

// Each effect derives its own suite from this one. Values are instantiated per suite, so with a
// single shared class both tests would get both sets of cases, although their edges differ.
class ChanceTest : public GoldEffectsTest, public ::testing::WithParamInterface<ChanceCase> {};

// Near_Slot_Near_Gold_Multiple hits at r <= p / 100. The source stands in the corner (0, 0); of its
// neighbours (0, 1), (1, 0) and (1, 1), the first is empty and takes no roll.
class NearSlotChanceTest : public ChanceTest {};

TEST_P(NearSlotChanceTest, EveryNeighbourWithAnItemRollsOnce) {
    const ChanceCase& c = GetParam();
    const auto effect = GiveKey<SpinEvent_Near_Slot_Near_Gold_Multiple>();
    effect->SelfEffect = Effect::Heart;
    effect->TargetEffect = Effect::Blade;
    effect->RandomPercent = c.percent;
    effect->GoldMultiple = 3;
    At(Item::Key, 0, 0);
    At(Item::Coin, 1, 0);
    At(Item::Slime, 1, 1);
    // Held in a local so the scripted draws stay in force through the spin. There are exactly as
    // many values as neighbours with an item.
    auto script = ScopedRandomSources::Scripted(c.rolls);
    ASSERT_TRUE(Spin());
    // In the order of the rolls: the first draw belongs to (1, 0) and the second to (1, 1), which
    // is why rolls and hits share an index.
    const Cell targets[] = {{1, 0}, {1, 1}};
    std::vector<Shown> expected;
    for (size_t i = 0; i < 2; ++i) {
        // A hit pays 1 x 3 = 3 and a miss leaves the plain 1. Each neighbour is decided by itself,
        // so one can hit while the other misses.
        EXPECT_EQ(SlotAt(targets[i].first, targets[i].second).Gold, c.hits[i] ? 3 : 1) << "neighbour " << i;
        if (c.hits[i]) expected.push_back({Effect::Blade, targets[i]});
    }
    // The source lights up once, ahead of all its targets, and only when something was hit. With
    // no hit at all the list has to stay empty.
    if (!expected.empty()) expected.insert(expected.begin(), {Effect::Heart, {0, 0}});
    EXPECT_EQ(PlayedList(), expected);
}

// The comparison includes the edge: at 25 a roll of 0.25 hits and 0.26 misses, and at 0 a roll of
// exactly 0 still hits. In the last case a draw for the empty (0, 1) would use up the 0.9 and hand
// 0.1 to (1, 0), turning its miss into a hit.
INSTANTIATE_TEST_SUITE_P(
    Rolls, NearSlotChanceTest,
    ::testing::Values(ChanceCase{"AtHundredEvenARollOfOneHits", 100, {1.0f, 0.0f}, {true, true}},
                      ChanceCase{"AtZeroOnlyARollOfExactlyZeroHits", 0, {0.0f, 0.0001f}, {true, false}},
                      ChanceCase{"ARollOfExactlyTheChanceHits", 25, {0.25f, 0.26f}, {true, false}},
                      ChanceCase{"TheEmptyNeighbourTakesNoRoll", 50, {0.9f, 0.1f}, {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Add_Percent_Gold hits at r < p / 100.
class AddPercentChanceTest : public ChanceTest {};

// The source rolls once for itself, with no neighbours involved. A hit pays 1 + 10 = 11; a miss
// pays 1 and plays nothing, not even the Heart.
TEST_P(AddPercentChanceTest, OneRollPutsTheGoldOnTheSlot) {
    const ChanceCase& c = GetParam();
    const auto effect = GiveKey<SpinEvent_Add_Percent_Gold>();
    effect->SelfEffect = Effect::Heart;
    effect->Percent = c.percent;
    effect->PlusGold = 10;
    At(Item::Key, 2, 2);
    auto script = ScopedRandomSources::Scripted(c.rolls);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(SlotAt(2, 2).Gold, c.hits[0] ? 11 : 1);
    std::vector<Shown> expected;
    if (c.hits[0]) expected.push_back({Effect::Heart, {2, 2}});
    EXPECT_EQ(PlayedList(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rolls, AddPercentChanceTest,
                         ::testing::Values(ChanceCase{"AtHundredARollOfOneMisses", 100, {1.0f}, {false}},
                                           ChanceCase{"AtHundredAnyOtherRollHits", 100, {0.999f}, {true}},
                                           ChanceCase{"AtZeroNothingHits", 0, {0.0f}, {false}},
                                           ChanceCase{"ARollOfExactlyTheChanceMisses", 40, {0.4f}, {false}},
                                           ChanceCase{"ARollJustBelowTheChanceHits", 40, {0.39f}, {true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Content form -----------------------------------------------------------------------------

// Each class as an author writes it inside an item record, every field set and in declaration
// order, and as a dump writes a new one: loading the first and dumping it must give it back
// unchanged, so names, order, shapes and defaults are all pinned down.
struct GoldContentCase {
    SpinEvent kind;
    // Expected answer of GetShowTurnFlag(), true only for the class that counts spins.
    bool showsTurns;
    const char* authored;
    const char* defaults;
};

TEST(GoldEffectsContentTest, EveryClassLoadsFromAnItemRecordAndDumpsTheSame) {
    // The fractions, such as 12.5 and 1.25, are exact in binary, so they survive a trip through a
    // float and still compare equal. A value like 0.1 might not. The -3 shows that a negative
    // amount is kept as written.
    const GoldContentCase cases[] = {
        {SpinEvent::Near_Item_Gold, false,
         R"({"class": "SpinEvent_Near_Item_Gold", "SelfEffect": "Heart", "NearItems": ["Slime", "Key"],
             "TargetEffect": "Blade", "AddGold": 2})",
         R"({"class": "SpinEvent_Near_Item_Gold", "SelfEffect": "None", "NearItems": [],
             "TargetEffect": "None", "AddGold": 0})"},
        {SpinEvent::Near_Item_Near_Gold, false,
         R"({"class": "SpinEvent_Near_Item_Near_Gold", "SelfEffect": "Heart", "NearItems": ["Pig"],
             "TargetEffect": "Blade", "PlusGold": -3})",
         R"({"class": "SpinEvent_Near_Item_Near_Gold", "SelfEffect": "None", "NearItems": [],
             "TargetEffect": "None", "PlusGold": 0})"},
        {SpinEvent::Near_Item_Near_Gold_Multiple, false,
         R"({"class": "SpinEvent_Near_Item_Near_Gold_Multiple", "SelfEffect": "Heart", "NearItems": ["Pig"],
             "TargetEffect": "Blade", "GoldMultiple": 1.5})",
         R"({"class": "SpinEvent_Near_Item_Near_Gold_Multiple", "SelfEffect": "None", "NearItems": [],
             "TargetEffect": "None", "GoldMultiple": 0})"},
        {SpinEvent::Near_Slot_Near_Gold_Multiple, false,
         R"({"class": "SpinEvent_Near_Slot_Near_Gold_Multiple", "SelfEffect": "Heart", "TargetEffect": "Blade",
             "RandomPercent": 12.5, "GoldMultiple": 2})",
         R"({"class": "SpinEvent_Near_Slot_Near_Gold_Multiple", "SelfEffect": "None", "TargetEffect": "None",
             "RandomPercent": 0, "GoldMultiple": 0})"},
        {SpinEvent::Row_Item_Gold, false,
         R"({"class": "SpinEvent_Row_Item_Gold", "SelfEffect": "Heart", "Items": ["Coin", "Pig"],
             "TargetEffect": "Blade", "AddGold": 4})",
         R"({"class": "SpinEvent_Row_Item_Gold", "SelfEffect": "None", "Items": [],
             "TargetEffect": "None", "AddGold": 0})"},
        {SpinEvent::Turn_PlusGold, true,  //
         R"({"class": "SpinEvent_Turn_PlusGold", "Turn": 3, "AddGold": 7})",
         R"({"class": "SpinEvent_Turn_PlusGold", "Turn": 0, "AddGold": 0})"},
        {SpinEvent::Add_Percent_Gold, false,
         R"({"class": "SpinEvent_Add_Percent_Gold", "SelfEffect": "Heart", "Percent": 33.5, "PlusGold": 9})",
         R"({"class": "SpinEvent_Add_Percent_Gold", "SelfEffect": "None", "Percent": 0, "PlusGold": 0})"},
        {SpinEvent::Inven_Item_Plus_Gold, false,
         R"({"class": "SpinEvent_Inven_Item_Plus_Gold", "InvenItems": ["Key", "Slime"], "PlusGold": 1})",
         R"({"class": "SpinEvent_Inven_Item_Plus_Gold", "InvenItems": [], "PlusGold": 0})"},
        {SpinEvent::Add_RarePercent, false,  //
         R"({"class": "SpinEvent_Add_RarePercent", "MultipleValue": 1.25})",
         R"({"class": "SpinEvent_Add_RarePercent", "MultipleValue": 0})"},
    };
    const EffectRegistry& registry = GameEffects();
    for (const GoldContentCase& c : cases) {
        const Json authored = Json::parse(c.authored);
        const std::string className = authored["class"];
        SCOPED_TRACE(className);
        ItemData record;
        std::vector<ContentError> errors;
        // The effect is wrapped in an item record so that it loads the way content does, with the
        // reader choosing the class from the "class" field.
        const Json itemRecord{{"Item", "Key"}, {"SpinEvent", authored}};
        JsonFieldReader reader(itemRecord, {"items.json", "Key", ""}, registry, errors);
        record.VisitFields(reader);
        // Has to follow VisitFields, since only then is it known which fields were asked for. A
        // misspelt name in the authored text ends up in errors here.
        reader.ReportUnknownFields();
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        ASSERT_NE(record.SpinEvent, nullptr);
        EXPECT_EQ(JsonFieldWriter::WriteEffect(record.SpinEvent.get()), authored);
        // A newly created object is dumped without any reading, so this pins the member defaults.
        // The temporary pointer lives until the end of the full expression, long enough for the
        // writer to use it.
        EXPECT_EQ(JsonFieldWriter::WriteEffect(registry.Create(className).get()), Json::parse(c.defaults));
        EXPECT_EQ(record.SpinEvent->GetSpinEvent(), c.kind);
        EXPECT_EQ(record.SpinEvent->GetShowTurnFlag(), c.showsTurns);
        EXPECT_FALSE(record.SpinEvent->GetShowEternalFlag());
        EXPECT_FALSE(record.SpinEvent->GetShowStackFlag());
    }
}

}  // namespace
