// The item-adding effects: SpinEvent_AddItem, SpinEvent_AddItem_Turn_RemoveSelf and
// SpinEvent_Add_Percent_Item, and what every adding effect shares (full grid, tokens, new items
// earning nothing in the spin that brought them).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/addremove/SpinEvent_AddItem.h"
#include "effects/addremove/SpinEvent_AddItem_Turn_RemoveSelf.h"
#include "effects/addremove/SpinEvent_Add_Percent_Item.h"
#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "rulecore/ScopedRandomSources.h"
#include "tests/effects/AddRemoveFixture.h"

namespace {

class AddingTest : public AddRemoveFixture {};

TEST_F(AddingTest, AddItemFiresOnceItsTurnHasComeAndStartsCountingAgain) {
    struct Case {
        int32_t turn;
        int32_t turnIndexBefore;  // the stop of the spin adds one before the phases
        bool adds;
        int32_t turnIndexAfter;
        std::string turnText;
    };
    const Case cases[] = {
        {3, 1, false, 2, "2"},
        {3, 2, true, 0, "0"},
        {3, 7, true, 0, "0"},
        {0, 0, true, 0, ""},  // every spin, so no counter is shown
    };
    auto effect = Give<SpinEvent_AddItem>(Item::Pig);
    effect->AddItems = {Item::Slime};
    for (const Case& c : cases) {
        Data().HaveItems.clear();
        effect->Turn = c.turn;
        auto pig = Put(Item::Pig, 2, 1);
        pig->TurnIndex = c.turnIndexBefore;
        ASSERT_TRUE(SpinGrid());
        EXPECT_EQ(OwnedCount(Item::Slime), c.adds ? 1 : 0) << c.turn << "/" << c.turnIndexBefore;
        EXPECT_EQ(pig->TurnIndex, c.turnIndexAfter) << c.turn << "/" << c.turnIndexBefore;
        EXPECT_EQ(SlotAt(2, 1).TurnText, c.turnText) << c.turn << "/" << c.turnIndexBefore;
    }
}

TEST_F(AddingTest, AddItemPlacesWhatFitsAndTheRestFliesUpFromTheSource) {
    auto effect = Give<SpinEvent_AddItem>(Item::Pig);
    effect->SelfEffect = Effect::Heart;
    effect->TargetEffect = Effect::Blade;
    effect->AddItems = {Item::Slime, Item::Key};
    Put(Item::Pig, 2, 1);
    FillRest(Item::Coin, {{4, 3}});
    ASSERT_TRUE(SpinGrid());

    EXPECT_EQ(ItemAt(4, 3), Item::Slime);
    EXPECT_EQ(OwnedCount(Item::Key), 1);  // owned, on the grid from the next spin on
    EXPECT_EQ(Machine().GetEmptySlots().size(), 0u);
    EXPECT_EQ(FlownIn(),
              (std::vector<std::pair<Item, Vector2>>{{Item::Key, Machine().SlotPosition(SlotAt(2, 1))}}));
    EXPECT_EQ(Played(),
              (std::vector<std::pair<Effect, GridPos>>{{Effect::Heart, {2, 1}}, {Effect::Blade, {4, 3}}}));
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Add], 2);
    // The new instances earn nothing in the spin that brought them: the pig and 18 coins pay.
    EXPECT_EQ(Data().GameMoney, 19);
}

TEST_F(AddingTest, TokensOnlyRaiseTheirCountersAndFlyUpFromTheSource) {
    auto effect = Give<SpinEvent_AddItem>(Item::Pig);
    effect->AddItems = {Item::SpinItem, Item::RemoveItem, Item::Slime};
    Put(Item::Pig, 0, 0);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(Data().Spin_Item, 1);
    EXPECT_EQ(Data().Remove_Item, 1);
    EXPECT_EQ(Data().HaveItems.size(), 2u);  // the pig and the slime
    const Vector2 from = Machine().SlotPosition(SlotAt(0, 0));
    EXPECT_EQ(FlownIn(),
              (std::vector<std::pair<Item, Vector2>>{{Item::SpinItem, from}, {Item::RemoveItem, from}}));
}

TEST_F(AddingTest, AddItemWithRandomFlagAddsOneItemDrawnByRarity) {
    // Coin is Normal (weight 70), Great_Bless Rare (25): the rarity draw in [0, 95] decides.
    struct Case {
        float rarityDraw;
        Item added;
    };
    auto effect = Give<SpinEvent_AddItem>(Item::Pig);
    effect->AddItems = {Item::Coin, Item::Great_Bless};
    effect->RandomFlag = true;
    for (const Case& c : {Case{0.0f, Item::Coin}, Case{1.0f, Item::Great_Bless}}) {
        Data().HaveItems.clear();
        // Rarity, the entry of that rarity, the empty slot (the first one in scan order).
        auto script = ScopedRandomSources::Scripted({c.rarityDraw, 0.0f, 0.0f});
        Put(Item::Pig, 0, 0);
        ASSERT_TRUE(SpinGrid());
        EXPECT_EQ(Data().HaveItems.size(), 2u) << c.rarityDraw;
        EXPECT_EQ(ItemAt(0, 1), c.added) << c.rarityDraw;
    }
    // Nothing to draw from: nothing is added.
    effect->AddItems.clear();
    Data().HaveItems.clear();
    Put(Item::Pig, 0, 0);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(Data().HaveItems.size(), 1u);
    EXPECT_TRUE(FlownIn().empty());
}

TEST_F(AddingTest, AddItemTurnRemoveSelfAddsEverySpinAndLeavesAfterRemoveTurn) {
    auto effect = Give<SpinEvent_AddItem_Turn_RemoveSelf>(Item::Pig);
    effect->AddItems = {Item::Slime};
    effect->Remove_Turn = 2;
    LogDestroy(Item::Pig);
    auto pig = Put(Item::Pig, 2, 1);

    ASSERT_TRUE(SpinGrid());  // first spin on the grid: TurnIndex 1
    EXPECT_EQ(OwnedCount(Item::Slime), 1);
    EXPECT_TRUE(Owned(pig));
    EXPECT_EQ(SlotAt(2, 1).TurnText, "1");

    ASSERT_TRUE(SpinWith({{pig, 2, 1}}));  // second: adds, then leaves with its last words
    EXPECT_EQ(OwnedCount(Item::Slime), 2);
    EXPECT_FALSE(Owned(pig));
    EXPECT_EQ(pig->TurnIndex, 0);
    EXPECT_EQ(DestroyedAt(), (std::vector<GridPos>{{2, 1}}));
    EXPECT_EQ(ItemAt(2, 1), Item::Null);
}

TEST_F(AddingTest, AddPercentItemHitsOnlyBelowItsChance) {
    struct Case {
        float percent;
        float r;
        bool hits;
    };
    const Case cases[] = {
        {0, 0.0f, false},   {25, 0.0f, true},     {25, 0.2499f, true},
        {25, 0.25f, false}, {100, 0.9999f, true}, {100, 1.0f, false},
    };
    auto effect = Give<SpinEvent_Add_Percent_Item>(Item::Pig);
    effect->AddItems = {Item::Slime};
    for (const Case& c : cases) {
        Data().HaveItems.clear();
        effect->Percent = c.percent;
        auto script = ScopedRandomSources::Scripted({c.r, 0.0f});  // the roll, then the empty slot
        Put(Item::Pig, 0, 0);
        ASSERT_TRUE(SpinGrid());
        EXPECT_EQ(ItemAt(0, 1), c.hits ? Item::Slime : Item::Null) << c.percent << " " << c.r;
        EXPECT_EQ(OwnedCount(Item::Slime), c.hits ? 1 : 0) << c.percent << " " << c.r;
    }
}

TEST_F(AddingTest, AddPercentItemWithRandomFlagPicksAnEntryEvenly) {
    auto effect = Give<SpinEvent_Add_Percent_Item>(Item::Pig);
    effect->SelfEffect = Effect::Heart;
    effect->Percent = 50;
    effect->AddItems = {Item::Coin, Item::Great_Bless, Item::Slime};
    effect->RandomFlag = true;
    // Roll, entry (0.5 of three: the second; a draw by rarity would have given a Normal one),
    // empty slot.
    auto script = ScopedRandomSources::Scripted({0.0f, 0.5f, 0.0f});
    Put(Item::Pig, 0, 0);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(ItemAt(0, 1), Item::Great_Bless);
    EXPECT_EQ(Data().HaveItems.size(), 2u);
    EXPECT_EQ(PlayedAt(Effect::Heart), (std::vector<GridPos>{{0, 0}}));
}

TEST_F(AddingTest, AnItemAddedEarlyCanBeConsumedLaterInTheSameSpin) {
    auto adder = Give<SpinEvent_AddItem>(Item::Pig);
    adder->AddItems = {Item::Slime};
    auto remover = Give<SpinEvent_Remove_NearItem>(Item::Key);
    remover->RemoveItems = {Item::Slime};
    LogDestroy(Item::Slime);
    Put(Item::Pig, 0, 0);
    Put(Item::Key, 2, 0);
    FillRest(Item::Coin, {{1, 0}});  // the only place the slime can land: next to the key
    ASSERT_TRUE(SpinGrid());

    EXPECT_EQ(OwnedCount(Item::Slime), 0);
    EXPECT_EQ(DestroyedAt(), (std::vector<GridPos>{{1, 0}}));
    EXPECT_EQ(Data().LogData.Game_AddItems[Item::Slime], 1);
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::Slime], 1);
    EXPECT_EQ(Data().GameMoney, 19);  // the slime paid nothing
}

// Every addition of the repeating effects is a step of its own, waited for with the longest
// effect of that step only; SpinEvent_AddItem shows all its additions in one step. One empty slot:
// the first item lands (0.5 s effect there), the second flies up (only the 0.3 s source effect).
TEST_F(AddingTest, EachEffectWaitsOnceForItsStepsLongestEffect) {
    struct Case {
        const char* name;
        std::function<void()> give;
        double extraSeconds;
    };
    const std::vector<Item> two{Item::Slime, Item::Key};
    const Case cases[] = {
        {"AddItem",
         [&] {
             auto effect = Give<SpinEvent_AddItem>(Item::Pig);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->AddItems = two;
         },
         0.5},
        {"AddItem_Turn_RemoveSelf",
         [&] {
             auto effect = Give<SpinEvent_AddItem_Turn_RemoveSelf>(Item::Pig);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->AddItems = two;
             effect->Remove_Turn = 5;
         },
         0.8},
        {"Add_Percent_Item",
         [&] {
             auto effect = Give<SpinEvent_Add_Percent_Item>(Item::Pig);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->Percent = 100;
             effect->AddItems = two;
         },
         0.8},
    };
    const auto spinSeconds = [this](float self, float target) {
        Views().effects.SetDuration(Effect::Heart, self);
        Views().effects.SetDuration(Effect::Blade, target);
        Data().HaveItems.clear();
        Put(Item::Pig, 2, 1);
        FillRest(Item::Coin, {{4, 3}});
        const double start = run->Now();
        EXPECT_TRUE(SpinGrid());
        return run->Now() - start;
    };
    for (const Case& c : cases) {
        c.give();
        const double instant = spinSeconds(0, 0);
        const double timed = spinSeconds(0.3f, 0.5f);
        EXPECT_NEAR(timed - instant, c.extraSeconds, 3.0 / 60) << c.name;
        Record(Item::Pig).SpinEvent = nullptr;
    }
}

}  // namespace
