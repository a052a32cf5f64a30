// The treasure kinds that act at fixed points of a spin: absorbing at its start, their own phases
// among the item phases, the gold collection, and the rarity factors of the last phase.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "effects/treasure/Treasure_DestroyEvent_Add_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_RarePercent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Choice_Remove_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Percent_Destroy.h"
#include "effects/treasure/Treasure_SpinEvent_Near_Item_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_End_Specific_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Remove.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Spin_Gold.h"
#include "rulecore/TreasureRules.h"
#include "tests/effects/treasure/TreasureFixture.h"

namespace {

// Runs whole spins and checks what treasures do at their fixed points: absorb items, add items,
// pay in the gold collection, destroy, or age and leave. Tests configure records, own the
// treasures, place items and spin; the result is then read from the cells, the owned items and the
// views. PaidBy picks one treasure's share out of the last spin's gold list, which keeps it apart
// from the gold of cells and other treasures. The rarity test calls its rule directly, so that it
// can change the grid between two calls.
class TreasureSpinHooksTest : public TreasureFixture {
protected:
    // The gold the treasure paid in the last spin's collection (0 when it paid nothing).
    int32_t PaidBy(Treasure treasure) {
        int32_t paid = 0;
        for (const UpGoldClass& gold : LastGoldList()) {
            // Sums the entries, so the result also holds if a treasure appears more than once in
            // the list.
            if (gold.treasure == treasure) paid += gold.Gold;
        }
        return paid;
    }
};

TEST_F(TreasureSpinHooksTest, AnAbsorbingTreasureTakesItemsUpToItsMaximumAndPaysForEachOneEverySpin) {
    auto& absorb = TreasureEffect<Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold>(Treasure::Xenaris);
    // 5 gold for each item absorbed, at most 3 items: the most it can pay per spin is 15.
    absorb.Items = {Item::Slime, Item::Herb}, absorb.PlusGold = 5, absorb.MaxStack = 3;
    WatchLastWords(Item::Slime);
    OwnTreasure(Treasure::Xenaris);
    // Kept so that the test can tell which copy has gone; the copies are otherwise counted only by
    // kind.
    const auto first = Own(Item::Slime);
    for (int i = 0; i < 3; ++i) Own(Item::Slime);
    Own(Item::Herb);

    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Slime), 1);  // the three added first went, the fourth stays
    EXPECT_FALSE(OwnsInstance(first));
    EXPECT_EQ(Owned(Item::Herb), 1);  // the maximum was reached on the Slimes
    EXPECT_EQ(Owned(Treasure::Xenaris).Stack, 3);
    // Absorbing is not a grid destroy, so the Slimes leave without their last words.
    EXPECT_EQ(LastWordsOf(Item::Slime), 0);
    // The log counts the absorbed items as removed, but the experience for removals, checked next,
    // stays at 0.
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::Slime], 3);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Remove], 0);
    EXPECT_EQ(PaidBy(Treasure::Xenaris), 15);
    // The stack is full, so this spin takes nothing more, yet the treasure pays the same 15 again.
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Slime), 1);
    EXPECT_EQ(PaidBy(Treasure::Xenaris), 15);
}

TEST_F(TreasureSpinHooksTest, TheRemovalCounterPaysForEveryFullStackOfRemovals) {
    // Only full stacks count: with 2 removals per payment, 3 removals give 3 / 2 = 1 payment of 3
    // gold, and 4 give 2 payments, so 6.
    const struct {
        int32_t goldStack;
        std::vector<int32_t> paidAtStacks;  // stacks 0, 1, 2, 3, 4
    } cases[] = {
        {2, {0, 0, 3, 3, 6}}, {0, {0, 0, 0, 0, 0}},  // nothing to divide by: it pays nothing
    };
    for (const auto& c : cases) {
        auto& counter =
            TreasureEffect<Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold>(Treasure::Xenaris);
        counter.PlusGold = 3, counter.Gold_Stack = c.goldStack;
        // Drops the treasure of the previous case; otherwise a second copy would be owned beside
        // it.
        Data().HaveTreasures.clear();
        auto treasure = OwnTreasure(Treasure::Xenaris);
        std::vector<int32_t> paid;
        for (int32_t stack = 0; stack <= 4; ++stack) {
            // Set by hand, so that the payment can be checked without removing any items.
            treasure->Stack = stack;
            ASSERT_TRUE(Spin());
            paid.push_back(PaidBy(Treasure::Xenaris));
        }
        EXPECT_EQ(paid, c.paidAtStacks) << "Gold_Stack " << c.goldStack;
    }
}

TEST_F(TreasureSpinHooksTest, APoorSpinPaysTheConsolationAndARicherOneDoesNot) {
    auto& consolation = TreasureEffect<Treasure_SpinEvent_Spin_End_Specific_Gold>(Treasure::Xenaris);
    // The limit itself still counts as poor: a total of 10 pays the 7, a total of 11 does not.
    consolation.SpecificGold = 10, consolation.AddGold = 7;
    // Spin_Gold pays too, but treasure gold does not count towards the cells' total.
    auto& more = TreasureEffect<Treasure_SpinEvent_Spin_Gold>(Treasure::Bandits);
    // If this gold counted, the total would be 60 with 10 on the cells and the consolation would
    // never be paid.
    more.PlusGold = MinMaxClass(50, 50);
    OwnTreasure(Treasure::Xenaris);
    OwnTreasure(Treasure::Bandits);
    for (const int32_t cells : {10, 11}) {
        Record(Item::Slime).SpinGold = cells;
        // Leaves the new Slime as the only item, so that its SpinGold is the whole total of the
        // cells.
        Data().HaveItems.clear();
        At(Item::Slime, 0, 0);
        ASSERT_TRUE(Spin());
        EXPECT_EQ(PaidBy(Treasure::Xenaris), cells == 10 ? 7 : 0) << cells;
        EXPECT_EQ(PaidBy(Treasure::Bandits), 50);
    }
}

TEST_F(TreasureSpinHooksTest, PeriodicTreasuresFireEveryPeriodCountedFromTheirAcquisition) {
    auto& every3 = TreasureEffect<Treasure_SpinEvent_Spin_Item>(Treasure::Xenaris);
    every3.Turn = 3, every3.PlusItems = {Item::Key};
    auto& every1 = TreasureEffect<Treasure_SpinEvent_Spin_Item>(Treasure::Bandits);
    every1.Turn = 1, every1.PlusItems = {Item::Pig};
    auto& gold2 = TreasureEffect<Treasure_SpinEvent_Turn_Spin_Gold>(Treasure::Fairy_Shoes);
    gold2.Turn = 2, gold2.PlusGold = MinMaxClass(4, 4);
    // Five spins pass before the treasures are acquired, so that periods counted from the start of
    // the run would give other results: a period of 3 would fire at 6, 9 and 12.
    for (int spin = 1; spin <= 5; ++spin) ASSERT_TRUE(Spin());
    for (const Treasure t : {Treasure::Xenaris, Treasure::Bandits, Treasure::Fairy_Shoes}) Acquire(t);

    std::vector<int32_t> keySpins;
    std::vector<int32_t> goldSpins;
    for (int spin = 6; spin <= 14; ++spin) {
        ASSERT_TRUE(Spin());
        // PlusItems holds what the latest spin brought, so it equals one Key only on the spins
        // where the treasure fired.
        if (Owned(Treasure::Xenaris).PlusItems == std::vector<Item>{Item::Key}) keySpins.push_back(spin);
        if (PaidBy(Treasure::Fairy_Shoes) == 4) goldSpins.push_back(spin);
        EXPECT_EQ(Owned(Treasure::Bandits).PlusItems, std::vector<Item>{Item::Pig}) << spin;
    }
    // Acquired after spin 5, so a period of 3 fires at 5 + 3 = 8, then 11 and 14.
    EXPECT_EQ(keySpins, (std::vector<int32_t>{8, 11, 14}));
    // In the same way a period of 2 first fires at 5 + 2 = 7.
    EXPECT_EQ(goldSpins, (std::vector<int32_t>{7, 9, 11, 13}));
    EXPECT_EQ(Owned(Item::Key), 3);
    // One Pig for each of the nine spins from 6 to 14.
    EXPECT_EQ(Owned(Item::Pig), 9);
    // The items fly from the treasure's cell.
    const std::vector<UpItemClass>& flown = Views().items.lists().back();
    // Searched for, not taken by position, because the Pig of Bandits is given on the same spin.
    // Spin 14 is one of the Key's spins, so the entry must be there.
    EXPECT_TRUE(std::any_of(flown.begin(), flown.end(), [](const UpItemClass& item) {
        return item.treasure == Treasure::Xenaris && item.item == Item::Key && item.ShowFlag;
    }));
    // A period of 3 shows its counter, one of 1 does not.
    EXPECT_EQ(Row().GetTreasureSlot(Owned(Treasure::Xenaris))->CountText, "0");
    EXPECT_EQ(Row().GetTreasureSlot(Owned(Treasure::Bandits))->CountText, "");
}

TEST_F(TreasureSpinHooksTest, TheAddingTreasureAddsAtTheEndOfTheAddingPhaseAndShrinksTheOffer) {
    auto& adder = TreasureEffect<Treasure_SpinEvent_Item_Choice_Remove_Add_Item>(Treasure::Xenaris);
    // Without RandomFlag the whole list is added, here every second spin.
    adder.Turn = 2, adder.AddItems = {Item::Key, Item::Pig};
    auto& oneOf = TreasureEffect<Treasure_SpinEvent_Item_Choice_Remove_Add_Item>(Treasure::Bandits);
    oneOf.Turn = 1, oneOf.AddItems = {Item::Egg, Item::Herb}, oneOf.RandomFlag = true;
    auto& nothing = TreasureEffect<Treasure_SpinEvent_Item_Choice_Remove_Add_Item>(Treasure::Fairy_Shoes);
    nothing.Turn = 1, nothing.RandomFlag = true;  // an empty list to pick from adds nothing
    for (const Treasure t : {Treasure::Xenaris, Treasure::Bandits, Treasure::Fairy_Shoes}) OwnTreasure(t);

    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Key), 0);
    // One of the two at random, so only the sum is known.
    EXPECT_EQ(Owned(Item::Egg) + Owned(Item::Herb), 1);
    // Halfway through its period of 2; the second spin fires it and the counter is back at 0.
    EXPECT_EQ(Row().GetTreasureSlot(Owned(Treasure::Xenaris))->CountText, "1");
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Key), 1);
    EXPECT_EQ(Owned(Item::Pig), 1);
    EXPECT_EQ(Owned(Item::Egg) + Owned(Item::Herb), 2);
    // Key, Pig and two random picks: the treasure with the empty list added nothing in either
    // spin.
    EXPECT_EQ(Data().HaveItems.size(), 4u);
    EXPECT_EQ(Row().GetTreasureSlot(Owned(Treasure::Xenaris))->CountText, "0");
    ASSERT_FALSE(Views().popups.opened().empty());
    // Three adding treasures are owned, yet the offer still holds two items.
    EXPECT_EQ(Views().popups.opened().back().items.size(), 2u);
}

TEST_F(TreasureSpinHooksTest, RarityFactorsGrowWithTheListedItemsShownAndVanishWithOneMissing) {
    auto& rare = TreasureEffect<Treasure_SpinEvent_Item_Add_RarePercent>(Treasure::Xenaris);
    // Every listed item has a factor of its own, the number of copies shown x 1.5, and these
    // factors are multiplied together.
    rare.Items = {Item::Slime, Item::Key}, rare.AddPercent = 1.5f;
    OwnTreasure(Treasure::Xenaris);
    const auto all = [](float factor) {
        return std::map<ItemRare, float>{
            {ItemRare::Rare, factor}, {ItemRare::Epic, factor}, {ItemRare::Unique, factor}};
    };
    // The last phase, as the spin calls it, on the grid as it stands then.
    ShowNow(Item::Slime, 0, 0);
    ShowNow(Item::Slime, 1, 0);
    auto key = ShowNow(Item::Key, 2, 0);
    TreasureRules::Item_Add_RarePercent(Game(), Machine().GetShowSlots());
    EXPECT_EQ(Data().MultipleRarePercet, all(4.5f));  // (2 x 1.5) x (1 x 1.5)
    // Cleared so that the second call starts without the factors of the first.
    Data().MultipleRarePercet.clear();
    // Empties the Key's cell, leaving a listed item with no copy on the grid.
    SlotAt(2, 0).Setting(nullptr);
    TreasureRules::Item_Add_RarePercent(Game(), Machine().GetShowSlots());
    // The Key is shown 0 times, so its factor is 0 x 1.5 = 0 and takes the whole product with it.
    // The three rarities stay in the map with 0; they are not left out.
    EXPECT_EQ(Data().MultipleRarePercet, all(0.0f));
}

TEST_F(TreasureSpinHooksTest, AnAgedTreasurePaysItsLastGiftAndLeavesDuringItsLastSpin) {
    auto& age = TreasureEffect<Treasure_SpinEvent_Turn_Remove>(Treasure::Xenaris);
    age.Remove_Turn = 2;
    TreasureDestroyEffect<Treasure_DestroyEvent_Add_Gold>(Treasure::Xenaris).AddGold = 11;
    // A second one listed after it must still be looked at once the first has gone.
    TreasureEffect<Treasure_SpinEvent_Turn_Remove>(Treasure::Bandits).Remove_Turn = 2;
    OwnTreasure(Treasure::Xenaris);
    OwnTreasure(Treasure::Bandits);
    ASSERT_TRUE(Spin());
    // One spin of age is not enough for a limit of 2: both treasures are still owned.
    EXPECT_EQ(Data().HaveTreasures.size(), 2u);
    EXPECT_EQ(Row().Slots[0].CountText, "1");
    // Taken between the two spins, so that the difference covers the second spin alone.
    const int64_t before = Credited();
    ASSERT_TRUE(Spin());
    // Both have gone in the same spin, so removing the first did not make the pass skip the one
    // after it.
    EXPECT_TRUE(Data().HaveTreasures.empty());
    // The parting gift of 11 is credited on top of the spin's own gold list and does not appear in
    // it.
    EXPECT_EQ(Credited() - before, 11 + LastSpinGold());
    EXPECT_FALSE(Row().Slots[0].active);
}

TEST_F(TreasureSpinHooksTest, NeighbourGoldCountsEveryListedNeighbourOncePerTreasure) {
    auto& near = TreasureEffect<Treasure_SpinEvent_Near_Item_Gold>(Treasure::Xenaris);
    near.Items = {Item::Slime}, near.Near_Items = {Item::Key}, near.PlusGold = 2;
    auto& again = TreasureEffect<Treasure_SpinEvent_Near_Item_Gold>(Treasure::Bandits);
    // The same lists with another amount: the neighbours that one treasure has counted are still
    // open to the next.
    again.Items = {Item::Slime}, again.Near_Items = {Item::Key}, again.PlusGold = 10;
    OwnTreasure(Treasure::Xenaris);
    OwnTreasure(Treasure::Bandits);
    At(Item::Slime, 1, 1);
    At(Item::Key, 0, 0);  // diagonal
    At(Item::Key, 1, 2);
    At(Item::Key, 2, 1);
    At(Item::Key, 3, 3);  // not a neighbour
    ASSERT_TRUE(Spin());
    // 1 is the Slime's own gold. Three Keys touch it, one of them diagonally, so the treasures add
    // 3 x 2 and 3 x 10, which makes 37.
    EXPECT_EQ(SlotAt(1, 1).Gold, 1 + 3 * 2 + 3 * 10);
}

TEST_F(TreasureSpinHooksTest,
       ChanceDestructionShakesDestroysWithLastWordsAndASecondSuccessOnlyCountsARemoval) {
    // Both treasures are certain to succeed on the same single Slime, so the second finds it
    // already destroyed.
    auto& sure = TreasureEffect<Treasure_SpinEvent_Item_Percent_Destroy>(Treasure::Xenaris);
    sure.Items = {Item::Slime}, sure.Percent = 100;
    auto& alsoSure = TreasureEffect<Treasure_SpinEvent_Item_Percent_Destroy>(Treasure::Bandits);
    alsoSure.Items = {Item::Slime}, alsoSure.Percent = 100;
    WatchLastWords(Item::Slime);
    OwnTreasure(Treasure::Xenaris);
    OwnTreasure(Treasure::Bandits);
    At(Item::Slime, 2, 2);
    // Not in either list, so it must survive the spin.
    At(Item::Key, 0, 0);
    const double start = run->Now();
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Slime), 0);
    EXPECT_EQ(Owned(Item::Key), 1);
    // The Slime was destroyed once, so its last words run once, although two treasures succeeded.
    EXPECT_EQ(LastWordsOf(Item::Slime), 1);
    // Each success counts as a removal, so the experience and the log both reach 2 for one Slime.
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Remove], 2);
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::Slime], 2);
    EXPECT_GE(run->Now() - start, 1.0);  // two shakes of 0.5 s
}

}  // namespace
