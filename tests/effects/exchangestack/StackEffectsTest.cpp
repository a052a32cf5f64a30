// The stacking effects: listed neighbours counted into the acting instance's Stack, the rewards
// at the threshold (kept gold, gold for the spin, items, a treasure) and the count that never
// resets and pays the neighbours.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusGold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NeraItem_Stack_PlusTreasure.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/StageTreasureData.h"
#include "slot/TreasureSlot.h"
#include "tests/effects/EffectSpinFixture.h"

namespace {

// Every test's counter is a Wood_Box at (1, 1); its neighbours in scan order are (0, 0), (0, 1),
// (0, 2), (1, 0), (1, 2), (2, 0), (2, 1), (2, 2).
class StackTest : public EffectSpinFixture {};

// ---- SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold ---------------------------------------

TEST_F(StackTest, EternalGoldCountsEachNeighbourAndKeepsGoldAtTheThreshold) {
    struct Case {
        const char* name;
        int32_t threshold;
        int32_t startStack;
        bool removeFlag;
        int32_t stack;
        int32_t eternal;
    };
    const Case cases[] = {
        {"1, 2, then 3 pays and starts again", 3, 1, true, 0, 5},
        {"below the threshold only counts", 3, 0, true, 2, 0},
        {"threshold 1 pays at every neighbour", 1, 0, true, 0, 10},
        {"threshold 0 pays at every neighbour", 0, 0, true, 0, 10},
        {"kept neighbours count all the same", 3, 1, false, 0, 5},
    };
    auto& stack = GiveEffect<SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold>(Item::Wood_Box);
    stack.RemoveItems = {Item::Slime};
    stack.AddGold = 5;
    WatchLastWords(Item::Slime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack.Stack = c.threshold;
        stack.RemoveFlag = c.removeFlag;
        Data().HaveItems.clear();
        lastWords.clear();
        const int32_t moneyBefore = Data().GameMoney;
        auto box = At(Item::Wood_Box, 1, 1);
        box->Stack = c.startStack;
        At(Item::Slime, 0, 0);
        At(Item::Slime, 2, 2);
        At(Item::Coin, 0, 1);  // not listed
        ASSERT_TRUE(Spin());
        EXPECT_EQ(box->Stack, c.stack);
        EXPECT_EQ(box->EternalPlusGold, c.eternal);
        EXPECT_EQ(SlotAt(1, 1).StackText, std::to_string(c.stack));
        EXPECT_EQ(SlotAt(1, 1).EternalText, std::to_string(c.eternal));
        EXPECT_EQ(Owned(Item::Slime), c.removeFlag ? 0 : 2);
        EXPECT_EQ(LastWordsOf(Item::Slime), c.removeFlag ? 2 : 0);
        // The kept gold is part of the box's gold already in this spin.
        const int32_t slimes = c.removeFlag ? 0 : 2;
        EXPECT_EQ(Data().GameMoney - moneyBefore, 1 + c.eternal + 1 + slimes);
    }
}

TEST_F(StackTest, AKeptNeighbourCountsAgainInEverySpinAndTheCountSurvives) {
    auto& stack = GiveEffect<SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold>(Item::Wood_Box);
    stack.RemoveItems = {Item::Slime};
    stack.RemoveFlag = false;
    stack.Stack = 3;
    stack.AddGold = 5;
    auto box = At(Item::Wood_Box, 1, 1);
    auto left = At(Item::Slime, 0, 0);
    auto right = At(Item::Slime, 2, 2);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(box->Stack, 2);
    PlaceAgain(box, 1, 1);
    PlaceAgain(left, 0, 0);
    PlaceAgain(right, 2, 2);
    ASSERT_TRUE(SpinPlaced());
    // The third count pays and starts again; the fourth is the first of the next round.
    EXPECT_EQ(box->Stack, 1);
    EXPECT_EQ(box->EternalPlusGold, 5);
    // Without the neighbours the kept gold stays and the count waits.
    PlaceAgain(box, 1, 1);
    const int32_t before = Data().GameMoney;
    ASSERT_TRUE(SpinPlaced());
    EXPECT_EQ(box->Stack, 1);
    EXPECT_EQ(Data().GameMoney - before, 6);
}

// ---- SpinEvent_Remove_NearItem_Stack_PlusGold -----------------------------------------------

TEST_F(StackTest, PlusGoldWithSelfRemovalPaysTwiceIntoTheSameSlotAndBooksTheRemovalTwice) {
    auto& stack = GiveEffect<SpinEvent_Remove_NearItem_Stack_PlusGold>(Item::Wood_Box);
    stack.NearItems = {Item::Slime};
    stack.Stack = 1;
    stack.PlusGold = MinMaxClass(10, 10);
    stack.Remove_Self_Flag = true;
    WatchLastWords(Item::Wood_Box);
    WatchLastWords(Item::Slime);
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    At(Item::Slime, 2, 2);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(SlotAt(1, 1).Gold, 20);
    EXPECT_EQ(Data().GameMoney, 20);
    EXPECT_EQ(Owned(Item::Slime), 0);
    EXPECT_EQ(Owned(Item::Wood_Box), 0);
    // Two neighbours and the box twice; only the first of the box's removals has last words.
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Remove], 4);
    EXPECT_EQ(LastWordsOf(Item::Wood_Box), 1);
    EXPECT_EQ(LastWordsOf(Item::Slime), 2);
    EXPECT_EQ(SlotAt(1, 1).StackText, "");
}

TEST_F(StackTest, PlusGoldDrawsWholeNumbersFromItsRangeAtEachThreshold) {
    struct Case {
        const char* name;
        float draw;
        int32_t gold;
    };
    const Case cases[] = {{"lowest", 0.0f, 3}, {"middle", 0.5f, 4}, {"highest", 0.999f, 5}};
    auto& stack = GiveEffect<SpinEvent_Remove_NearItem_Stack_PlusGold>(Item::Wood_Box);
    stack.NearItems = {Item::Slime};
    stack.Stack = 2;
    stack.PlusGold = MinMaxClass(3, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().HaveItems.clear();
        auto box = At(Item::Wood_Box, 1, 1);
        At(Item::Slime, 0, 0);
        At(Item::Slime, 0, 1);
        At(Item::Slime, 2, 2);
        auto script = ScopedRandomSources::Scripted({c.draw});
        ASSERT_TRUE(Spin());
        // The second neighbour pays into the slot (besides the box's own 1); the third starts
        // the next round.
        EXPECT_EQ(SlotAt(1, 1).Gold, c.gold + 1);
        EXPECT_EQ(box->Stack, 1);
        EXPECT_EQ(SlotAt(1, 1).StackText, "1");
        EXPECT_EQ(Owned(Item::Slime), 0);
    }
}

// ---- SpinEvent_Remove_NearItem_Stack_PlusItem -----------------------------------------------

class StackItemsTest : public EffectSpinFixture {
protected:
    StackItemsTest() : stack(GiveEffect<SpinEvent_Remove_NearItem_Stack_PlusItem>(Item::Wood_Box)) {
        stack.SelfEffect = Effect::Heart;
        stack.TargetEffect = Effect::Blade;
        stack.PlusEffect = Effect::Shake;
        stack.NearItems = {Item::Slime};
        stack.PlusItems = {Item::Key};
        WatchLastWords(Item::Slime);
    }
    SpinEvent_Remove_NearItem_Stack_PlusItem& stack;
};

TEST_F(StackItemsTest, PaysOnceAndLeavesTheRemainingNeighboursForAnotherSpin) {
    stack.Stack = 2;
    auto box = At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    At(Item::Slime, 0, 1);
    auto third = At(Item::Slime, 2, 2);
    // The Key goes to a random empty slot: the first in scan order, the first Slime's.
    auto script = ScopedRandomSources::Scripted({0.0f});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(box->Stack, 0);
    EXPECT_EQ(SlotAt(1, 1).StackText, "0");
    EXPECT_EQ(ItemAt(0, 0), Item::Key);
    EXPECT_EQ(ItemAt(0, 1), Item::Null);
    EXPECT_TRUE(OwnsInstance(third));
    EXPECT_EQ(ItemAt(2, 2), Item::Slime);
    EXPECT_EQ(LastWordsOf(Item::Slime), 2);
    EXPECT_EQ(Played(), (std::vector<PlayedAt>{{Effect::Heart, 1, 1},
                                               {Effect::Blade, 0, 0},
                                               {Effect::Heart, 1, 1},
                                               {Effect::Blade, 0, 1},
                                               {Effect::Heart, 1, 1},
                                               {Effect::Shake, 0, 0}}));
}

TEST_F(StackItemsTest, EachAdditionIsOfferedTheSlotOfTheOneBefore) {
    // The box leaves and offers its own slot: the Key takes it, the Meat is offered that taken
    // slot and is only owned, the Beer, offered nothing, lands on a random empty slot (the first
    // in scan order, the consumed Slime's). Only the Beer's slot plays the effect.
    stack.Stack = 1;
    stack.Remove_Self_Flag = true;
    stack.PlusItems = {Item::Key, Item::Meat, Item::Beer};
    WatchLastWords(Item::Wood_Box);
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    At(Item::Slime, 2, 2);  // never reached: the effect stops after paying
    auto script = ScopedRandomSources::Scripted({0.0f});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(LastWordsOf(Item::Wood_Box), 1);
    EXPECT_EQ(ItemAt(1, 1), Item::Key);
    EXPECT_EQ(Owned(Item::Meat), 1);
    EXPECT_EQ(ItemAt(0, 0), Item::Beer);
    EXPECT_EQ(ItemAt(2, 2), Item::Slime);
    // An item that is only owned flies in from nowhere.
    EXPECT_TRUE(SlotAt(1, 1).AddItem.empty());
    EXPECT_TRUE(Views().items.lists().back().empty());
    const std::vector<PlayedAt> played = Played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), (PlayedAt{Effect::Shake, 0, 0}));
    EXPECT_EQ(std::count(played.begin(), played.end(), PlayedAt{Effect::Shake, 0, 0}), 1);
}

TEST_F(StackItemsTest, TheRandomFlagGivesOneItemDrawnByRarity) {
    // Coin is Normal (weight 70), Great_Bless Rare (25): the rarity draw in [0, 95] decides.
    stack.Stack = 1;
    stack.Plus_Randomg_Item_Flag = true;
    stack.PlusItems = {Item::Coin, Item::Great_Bless};
    for (const auto& [draw, given] : {std::pair{0.0f, Item::Coin}, std::pair{1.0f, Item::Great_Bless}}) {
        SCOPED_TRACE(static_cast<int>(given));
        Data().HaveItems.clear();
        At(Item::Wood_Box, 1, 1);
        At(Item::Slime, 0, 0);
        // Rarity, the entry of that rarity, then the empty slot.
        auto script = ScopedRandomSources::Scripted({draw, 0.0f, 0.0f});
        ASSERT_TRUE(Spin());
        EXPECT_EQ(Data().HaveItems.size(), 2u);
        EXPECT_EQ(ItemAt(0, 0), given);
    }
}

// ---- SpinEvent_Remove_NeraItem_Stack_PlusTreasure -------------------------------------------

TEST_F(StackTest, PlusTreasureGivesTheTreasureOnceAndThenOnlyResets) {
    auto& stack = GiveEffect<SpinEvent_Remove_NeraItem_Stack_PlusTreasure>(Item::Wood_Box);
    stack.SelfEffect = Effect::Heart;
    stack.TargetEffect = Effect::Blade;
    stack.NearItems = {Item::Slime};
    stack.Stack = 2;
    stack.PlusTreasure = Treasure::Bandits;
    const auto spinWithSlimes = [&](const std::shared_ptr<StageItemData>& box,
                                    std::vector<std::pair<int, int>> at) {
        Views().effects.Clear();
        PlaceAgain(box, 1, 1);
        for (const auto& [x, y] : at) PlaceAgain(Own(Item::Slime), x, y);
        return SpinPlaced();
    };
    const auto treasureCellEffects = [&] {
        int32_t count = 0;
        for (const SilentEffectPlayer::Played& p : Views().effects.played()) {
            if (!p.cell) continue;
            EXPECT_EQ(p.cell->StageTreasure->treasure, Treasure::Bandits);
            ++count;
        }
        return count;
    };
    auto box = Own(Item::Wood_Box);

    ASSERT_TRUE(spinWithSlimes(box, {{0, 0}}));
    EXPECT_EQ(box->Stack, 1);
    EXPECT_EQ(SlotAt(1, 1).StackText, "1");
    EXPECT_TRUE(Data().HaveTreasures.empty());

    // The first Slime reaches the threshold: the treasure, its effect on the treasure row, and
    // the count starts again; the second Slime counts into the new round but is not shown.
    ASSERT_TRUE(spinWithSlimes(box, {{0, 0}, {2, 2}}));
    ASSERT_EQ(Data().HaveTreasures.size(), 1u);
    EXPECT_EQ(Data().HaveTreasures[0]->treasure, Treasure::Bandits);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Treasure_Add], 1);
    EXPECT_EQ(treasureCellEffects(), 1);
    EXPECT_EQ(box->Stack, 1);
    EXPECT_EQ(SlotAt(1, 1).StackText, "");

    // Owned already: the threshold only resets, and the neighbours are still consumed.
    ASSERT_TRUE(spinWithSlimes(box, {{0, 0}}));
    EXPECT_EQ(box->Stack, 0);
    EXPECT_EQ(Data().HaveTreasures.size(), 1u);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Treasure_Add], 1);
    EXPECT_EQ(treasureCellEffects(), 0);
    EXPECT_EQ(Owned(Item::Slime), 0);
    EXPECT_EQ(SlotAt(1, 1).StackText, "");
}

// ---- SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold ------------------------------------

TEST_F(StackTest, NearItemNearGoldPaysTheWholeCountToEveryListedNeighbour) {
    struct Case {
        const char* name;
        int32_t startStack;
        bool slimeNext;               // a NearRemoveItems neighbour at (0, 0)
        std::vector<Item> goldItems;  // NearPlusGoldItems
        bool lastWordsLeaveAKey;      // the Slime's last words put a Key on its slot
        int32_t stack;
        int32_t keyGold;        // effect gold on (0, 1) and (2, 2), each
        int32_t freedSlotGold;  // effect gold on (0, 0)
    };
    const Case cases[] = {
        {"4 + 1 = 5, times 2 on both Keys", 4, true, {Item::Key}, false, 5, 10, 0},
        {"the consumed neighbour no longer pays", 4, true, {Item::Key, Item::Slime}, false, 5, 10, 0},
        {"an item of the last words is paid", 4, true, {Item::Key}, true, 5, 10, 10},
        {"a count without a consumed neighbour pays", 3, false, {Item::Key}, false, 3, 6, 0},
        {"no count, no gold", 0, false, {Item::Key}, false, 0, 0, 0},
    };
    auto& stack = GiveEffect<SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold>(Item::Wood_Box);
    stack.SelfEffect = Effect::Heart;
    stack.TargetEffect = Effect::Blade;
    stack.GoldEffect = Effect::Shake;
    stack.NearRemoveItems = {Item::Slime};
    stack.Stack_Per_PlusGold = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack.NearPlusGoldItems = c.goldItems;
        if (c.lastWordsLeaveAKey) {
            WatchLastWords(Item::Slime, [this](const DestroyEventCall& call) {
                Game().AddItem(Item::Key, &call.slot, true);
            });
        } else {
            WatchLastWords(Item::Slime);
        }
        Data().HaveItems.clear();
        Views().effects.Clear();
        auto box = At(Item::Wood_Box, 1, 1);
        box->Stack = c.startStack;
        if (c.slimeNext) At(Item::Slime, 0, 0);
        At(Item::Key, 0, 1);
        At(Item::Key, 2, 2);
        At(Item::Coin, 1, 0);  // not listed
        ASSERT_TRUE(Spin());
        EXPECT_EQ(box->Stack, c.stack);
        EXPECT_EQ(SlotAt(1, 1).StackText, std::to_string(c.stack));
        // Each Key earns its own 1 besides; a Key from the last words earns nothing this spin.
        EXPECT_EQ(SlotAt(0, 1).Gold, c.keyGold + 1);
        EXPECT_EQ(SlotAt(2, 2).Gold, c.keyGold + 1);
        EXPECT_EQ(SlotAt(0, 0).Gold, c.freedSlotGold);
        EXPECT_EQ(SlotAt(1, 0).Gold, 1);
        const std::vector<PlayedAt> played = Played();
        const auto shakes = std::count_if(played.begin(), played.end(),
                                          [](const PlayedAt& p) { return std::get<0>(p) == Effect::Shake; });
        EXPECT_EQ(shakes, (c.keyGold > 0 ? 2 : 0) + (c.freedSlotGold > 0 ? 1 : 0));
    }
}

// ---- Pacing ---------------------------------------------------------------------------------

TEST_F(StackTest, EachStackWaitsForItsOwnSteps) {
    // Self 0.1 s, target 0.2 s, the reward's effect 0.5 s; one listed neighbour at a threshold of 1.
    struct Case {
        const char* name;
        std::function<void()> give;
        double waited;
    };
    const Case cases[] = {
        {"eternal gold: one step",
         [this] {
             auto& e = GiveEffect<SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.TargetEffect = Effect::Blade;
             e.RemoveItems = {Item::Slime};
             e.Stack = 1;
         },
         0.2},
        // The count is set to 0 before the payout's own step and again before the item's.
        {"items: neighbour, payout, item",
         [this] {
             auto& e = GiveEffect<SpinEvent_Remove_NearItem_Stack_PlusItem>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.TargetEffect = Effect::Blade, e.PlusEffect = Effect::Shake;
             e.NearItems = {Item::Slime};
             e.PlusItems = {Item::Key};
             e.Stack = 1;
         },
         0.2 + 0.1 + 0.5},
        {"treasure: neighbour, then the treasure row",
         [this] {
             auto& e = GiveEffect<SpinEvent_Remove_NeraItem_Stack_PlusTreasure>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.TargetEffect = Effect::Blade;
             e.NearItems = {Item::Slime};
             e.PlusTreasure = Treasure::Bandits;
             e.Stack = 1;
         },
         0.2 + 0.2},
        {"near gold: consumed, then paid",
         [this] {
             auto& e = GiveEffect<SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.TargetEffect = Effect::Blade, e.GoldEffect = Effect::Shake;
             e.NearRemoveItems = {Item::Slime};
             e.NearPlusGoldItems = {Item::Key};
             e.Stack_Per_PlusGold = 1;
         },
         0.2 + 0.5},
    };
    const auto grid = [this] {
        At(Item::Wood_Box, 1, 1);
        At(Item::Slime, 0, 0);
        At(Item::Key, 2, 2);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.give();
        EXPECT_NEAR(SecondsWaited(grid), c.waited, 3.0 / 60);
    }
}

}  // namespace
