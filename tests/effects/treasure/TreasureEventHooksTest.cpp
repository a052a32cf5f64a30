// The treasure kinds that react to events of the run: an item destroyed on the grid (before,
// inside and after the grid destroy), added, changed, removed with a token, a spin token used, a
// treasure acquired or destroyed.

#include <gtest/gtest.h>

#include <algorithm>

#include "economy/ItemOffer.h"
#include "economy/ItemRemoval.h"
#include "effects/treasure/Treasure_DestroyEvent_Add_Gold.h"
#include "effects/treasure/Treasure_DestroyEvent_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_If_Item_Add_Plus_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_If_Item_Removed_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold_Multiple.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Add_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Item.h"
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Item.h"
#include "effects/turnchange/SpinEvent_Change_Percent_Item.h"
#include "tests/effects/treasure/TreasureFixture.h"

namespace {

// Sends item and treasure events through the run and checks what the owned treasures leave behind:
// gold on a cell, items, stacks, tokens or money. A test first puts a configured effect on a
// treasure's record, then owns that treasure, quietly with OwnTreasure or with its acquisition
// hooks through Acquire. It then triggers the event by a destroy, an add, a token or a spin and
// reads the result. Settings sit on the record, while Stack, Gold and PlusItems are read from the
// owned copy, so a test needs both steps. ListenToEveryDestroy sets up one shared group of
// listeners, so that a grid destroy, a plain removal and a removal token can be compared against
// the same treasures.
class TreasureEventHooksTest : public TreasureFixture {
protected:
    // Every destroy hook listening for Slime: the cell gets 2 before the last words (which leave
    // 3 more) and is multiplied by 2 and 1.5 after them; a Key replaces it, the tax stack grows by
    // 4, and the two chance kinds (certain here) pay 6 gold and bring a Pig through their treasure.
    void ListenToEveryDestroy() {
        // Adding to the cell, not setting it, makes the order visible in the result: (2 + 3) x 3 =
        // 15, while multiplying before the last words would leave 2 x 3 + 3 = 9.
        WatchLastWords(Item::Slime, [](const DestroyEventCall& call) { call.slot.Gold += 3; });
        auto& cellGold = TreasureEffect<Treasure_SpinEvent_Item_Add_DestroyGold>(Treasure::Xenaris);
        cellGold.Items = {Item::Slime}, cellGold.PlusGold = 2;
        auto& twice = TreasureEffect<Treasure_SpinEvent_Item_Add_DestroyGold_Multiple>(Treasure::Bandits);
        twice.Items = {Item::Slime}, twice.Multiple = 2;
        // A second multiplier with another factor shows that factors multiply each other: 2 x 1.5
        // = 3. If only one of them applied, the cell would hold 10 or 7.5 instead of 15.
        auto& halfAgain =
            TreasureEffect<Treasure_SpinEvent_Item_Add_DestroyGold_Multiple>(Treasure::Fairy_Shoes);
        halfAgain.Items = {Item::Slime}, halfAgain.Multiple = 1.5f;
        auto& replace = TreasureEffect<Treasure_SpinEvent_If_Item_Removed_Plus_Item>(Treasure::Guard_Head);
        replace.RemoveItems = {Item::Slime}, replace.PlusItems = {Item::Key};
        auto& tax =
            TreasureEffect<Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax>(Treasure::Slime_Kill_Quest);
        tax.Items = {Item::Slime}, tax.RemoveTax = 4;
        auto& chanceGold = TreasureEffect<Treasure_SpinEvent_Destroy_Percent_Plus_Gold>(Treasure::Lucky_Coin);
        chanceGold.Percent = 100, chanceGold.PlusGold = 6;
        auto& chanceItem = TreasureEffect<Treasure_SpinEvent_Destroy_Percent_Plus_Item>(Treasure::Trader);
        // Items is what this kind gives. In the kinds above, the same field names the items they
        // listen for.
        chanceItem.Items = {Item::Pig}, chanceItem.Percent = 100;
        // Unlike the other listeners, this one counts removals of every sort, so its Stack also
        // moves in the tests where no grid destroy takes place.
        auto& counter =
            TreasureEffect<Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold>(Treasure::Guild_Bank);
        counter.PlusGold = 1, counter.Gold_Stack = 1;
        // Owned without acquisition hooks, so the items and counters that the tests read come from
        // the destroy alone.
        for (const Treasure t :
             {Treasure::Xenaris, Treasure::Bandits, Treasure::Fairy_Shoes, Treasure::Guard_Head,
              Treasure::Slime_Kill_Quest, Treasure::Lucky_Coin, Treasure::Trader, Treasure::Guild_Bank}) {
            OwnTreasure(t);
        }
    }
};

TEST_F(TreasureEventHooksTest, AnItemDestroyedInACellRunsEveryDestroyHookAroundItsLastWords) {
    ListenToEveryDestroy();
    auto slime = ShowNow(Item::Slime, 2, 2);
    Stop();
    // The true asks for a destroy on the grid, which runs the hooks and the last words. With
    // false, as in the next test, the item is only removed.
    Game().DestroyItem(slime, true);

    EXPECT_EQ(SlotAt(2, 2).Gold, 15);  // (2 + 3) x 2 x 1.5: the multipliers come after the last words
    EXPECT_EQ(LastWordsOf(Item::Slime), 1);
    EXPECT_EQ(Owned(Item::Key), 1);
    EXPECT_EQ(Owned(Treasure::Slime_Kill_Quest).Stack, 4);
    EXPECT_EQ(Owned(Treasure::Lucky_Coin).Gold, 6);
    // PlusItems on the owned treasure records what it brought; the next check makes sure that the
    // Pig really joined the owned items.
    EXPECT_EQ(Owned(Treasure::Trader).PlusItems, std::vector<Item>{Item::Pig});
    EXPECT_EQ(Owned(Item::Pig), 1);
    // Eight treasures listen, but there was one removal, so the stack grows by exactly 1.
    EXPECT_EQ(Owned(Treasure::Guild_Bank).Stack, 1);
}

TEST_F(TreasureEventHooksTest, ARemovalRunsNoDestroyHookButCountsForTheRemovalStack) {
    ListenToEveryDestroy();
    auto slime = ShowNow(Item::Slime, 2, 2);
    // Owned but never placed, so this copy covers the second way to miss the hooks: asking for a
    // grid destroy without a cell.
    auto offGrid = Own(Item::Slime);
    Stop();
    Game().DestroyItem(slime, false);
    Game().DestroyItem(offGrid, true);  // not in a cell: nothing to destroy there

    // Neither the flat 2 nor the 3 from the last words arrived, so the multipliers had nothing to
    // work on either.
    EXPECT_EQ(SlotAt(2, 2).Gold, 0);
    EXPECT_EQ(LastWordsOf(Item::Slime), 0);
    EXPECT_EQ(Owned(Item::Key), 0);
    EXPECT_EQ(Owned(Treasure::Slime_Kill_Quest).Stack, 0);
    EXPECT_EQ(Owned(Treasure::Lucky_Coin).Gold, 0);
    // Both calls took an item away and count 1 each, whatever their flag and whether or not the
    // item was in a cell.
    EXPECT_EQ(Owned(Treasure::Guild_Bank).Stack, 2);
}

TEST_F(TreasureEventHooksTest, RandomReplacementsGiveExactlyOneAndAnEmptyListGivesNothing) {
    auto& replace = TreasureEffect<Treasure_SpinEvent_If_Item_Removed_Plus_Item>(Treasure::Xenaris);
    replace.RemoveItems = {Item::Slime, Item::Herb}, replace.PlusItems = {Item::Key, Item::Pig, Item::Egg};
    replace.RandomFlag = true;
    auto& none = TreasureEffect<Treasure_SpinEvent_If_Item_Removed_Plus_Item>(Treasure::Bandits);
    // PlusItems stays empty here, so the random pick has nothing to choose from. It must give
    // nothing and must not disturb the other treasure, which reacts to the same Slime.
    none.RemoveItems = {Item::Slime}, none.RandomFlag = true;
    OwnTreasure(Treasure::Xenaris);
    OwnTreasure(Treasure::Bandits);
    // Repeated because the pick is random: a single round could not show that the number of items
    // given stays at one.
    for (int i = 0; i < 5; ++i) {
        auto slime = ShowNow(Item::Slime, 0, 0);
        Stop();
        Game().DestroyItem(slime, true);
    }
    // Which items come varies, so only their sum can be checked: 5 destroys x 1 item. Handing out
    // the whole list each time would make 15.
    EXPECT_EQ(Owned(Item::Key) + Owned(Item::Pig) + Owned(Item::Egg), 5);
    // Exactly the five replacements are owned: each Slime is gone and the empty list added
    // nothing.
    EXPECT_EQ(static_cast<int32_t>(Data().HaveItems.size()), 5);
}

TEST_F(TreasureEventHooksTest, AListedItemDestroyedBringsItsItemsOnlyOnASuccessfulRoll) {
    auto& sure = TreasureEffect<Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item>(Treasure::Xenaris);
    // The list is given in full and may repeat an item, so one success brings two Keys.
    sure.RemoveItems = {Item::Slime}, sure.AddItems = {Item::Key, Item::Key}, sure.Percent = 100;
    auto& never = TreasureEffect<Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item>(Treasure::Bandits);
    // The chance lies below zero, so that not even a roll of 0 could pass as a success.
    never.RemoveItems = {Item::Slime}, never.AddItems = {Item::Pig}, never.Percent = -1;
    OwnTreasure(Treasure::Xenaris);
    OwnTreasure(Treasure::Bandits);
    auto slime = ShowNow(Item::Slime, 1, 1);
    // Herb is not in RemoveItems. If destroying it set off the certain treasure too, there would
    // be 4 Keys at the end, not 2.
    auto herb = ShowNow(Item::Herb, 1, 2);
    Stop();
    Game().DestroyItem(slime, true);
    Game().DestroyItem(herb, true);
    EXPECT_EQ(Owned(Item::Key), 2);
    EXPECT_EQ(Owned(Item::Pig), 0);
}

TEST_F(TreasureEventHooksTest, AnItemAboutToChangeLeavesTheTreasuresGoldOnItsCell) {
    auto& change = GiveEffect<SpinEvent_Change_Percent_Item>(Item::Slime);
    // At 100 percent the Slime is sure to turn into a Key during the spin, so the test does not
    // depend on the roll.
    change.Percent = 100, change.ChangeItem = Item::Key;
    auto& gold = TreasureEffect<Treasure_SpinEvent_Item_Change_Add_Gold>(Treasure::Xenaris);
    // The list is matched against the item before the change. The Key it turns into is not listed.
    gold.Items = {Item::Slime}, gold.AddGold = 7;
    OwnTreasure(Treasure::Xenaris);
    At(Item::Slime, 3, 1);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(ItemAt(3, 1), Item::Key);
    // The 7 belongs to the cell, not to the item, so it is still there once the cell shows the
    // Key.
    EXPECT_EQ(SlotAt(3, 1).Gold, 7);
}

TEST_F(TreasureEventHooksTest, ListedItemsAddedPayAtOnceButTokensAndUnlistedItemsDoNot) {
    auto& gold = TreasureEffect<Treasure_SpinEvent_If_Item_Add_Plus_Gold>(Treasure::Xenaris);
    // SpinItem is listed on purpose: that it pays nothing then follows from its being a token, not
    // from its missing in the list.
    gold.PlusItems = {Item::Slime, Item::SpinItem}, gold.AddGold = 5;
    OwnTreasure(Treasure::Xenaris);
    Game().AddItem(Item::Slime, nullptr, true);
    Game().AddItem(Item::Key, nullptr, true);
    Game().AddItem(Item::SpinItem, nullptr, true);
    // Three adds, one payment: Slime is listed and pays 5, Key is not listed, and the token never
    // pays. No spin has run, so the money arrived with the add itself.
    EXPECT_EQ(Data().GameMoney, 5);
}

TEST_F(TreasureEventHooksTest, AJobsStartItemsComeBeforeItsTreasuresAndSoPayNothing) {
    auto& gold = TreasureEffect<Treasure_SpinEvent_If_Item_Add_Plus_Gold>(Treasure::Xenaris);
    gold.PlusItems = {Item::Adventurer, Item::Slime}, gold.AddGold = 5;
    JobData& job = content.Get().JobDatas[Job::Adventurer];
    // The treasure lists both start items, so it would have paid 10 if it had been owned before
    // they were added.
    job.StartItems = {Item::Adventurer, Item::Slime};
    job.StartTreasures = {Treasure::Xenaris};
    Game().Start();
    // Without this check the 0 below would also pass if the job had given no treasure at all.
    ASSERT_NE(Data().FindTreasure(Treasure::Xenaris), nullptr);
    EXPECT_EQ(Data().GameMoney, 0);
    // The same item added after the start does pay, which shows that the treasure works and that
    // only the order kept the start items from paying.
    Game().AddItem(Item::Slime, nullptr, true);
    EXPECT_EQ(Data().GameMoney, 5);
}

TEST_F(TreasureEventHooksTest, AnAcquiredTreasureGivesItsItemsOnceAndASecondCopyIsRefused) {
    auto& gift = TreasureEffect<Treasure_SpinEvent_Add_Item>(Treasure::Xenaris);
    // One ordinary item and two tokens, to show that a gift sends each to its own place: the owned
    // items or a token counter.
    gift.AddItems = {Item::Key, Item::SpinItem, Item::RemoveItem};
    ASSERT_NE(Acquire(Treasure::Xenaris), nullptr);
    EXPECT_EQ(Owned(Item::Key), 1);
    EXPECT_EQ(Data().Spin_Item, 1);  // tokens raise their counters and are never owned items
    EXPECT_EQ(Data().Remove_Item, 1);
    EXPECT_EQ(Data().HaveItems.size(), 1u);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Treasure_Add], 1);

    // A refused copy is reported as nullptr.
    EXPECT_EQ(Acquire(Treasure::Xenaris), nullptr);
    // The spin shows that the gift belongs to the acquisition: a later spin does not hand it out
    // again, so the Key count stays at 1.
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Key), 1);
    EXPECT_EQ(Data().HaveTreasures.size(), 1u);
    // The refused copy is not counted as experience either.
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Treasure_Add], 1);
}

TEST_F(TreasureEventHooksTest, SpinTokensPayEachTimeAndGiveItemsEveryStackthTime) {
    auto& gold = TreasureEffect<Treasure_SpinEvent_SpinItem_Gold>(Treasure::Xenaris);
    gold.PlusGold = 2;
    auto& third = TreasureEffect<Treasure_SpinEvent_SpinItem_Item>(Treasure::Bandits);
    third.Stack = 3, third.AddItems = {Item::Key};
    auto& every = TreasureEffect<Treasure_SpinEvent_SpinItem_Item>(Treasure::Fairy_Shoes);
    every.Stack = 1, every.AddItems = {Item::Pig};
    for (const Treasure t : {Treasure::Xenaris, Treasure::Bandits, Treasure::Fairy_Shoes}) OwnTreasure(t);
    // The row follows the order of ownership: cell 1 is Bandits with its stack of 3, cell 2 is
    // Fairy_Shoes with a stack of 1.
    EXPECT_EQ(Row().Slots[1].CountText, "0");  // a counter only where it counts towards something
    EXPECT_EQ(Row().Slots[2].CountText, "");

    ItemOffer offer(Game());
    offer.Open();
    // Set directly, so that exactly nine redraws can be paid for and no hook for added tokens is
    // involved.
    Data().Spin_Item = 9;
    std::vector<int32_t> keysAfter;
    for (int token = 1; token <= 9; ++token) {
        ASSERT_TRUE(offer.Redraw());
        // Recorded after each token, because the final total alone would not show at which tokens
        // the Keys came.
        keysAfter.push_back(Owned(Item::Key));
    }
    // The Keys come with tokens 3, 6 and 9: the count starts again after each gift.
    EXPECT_EQ(keysAfter, (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(Owned(Item::Pig), 9);
    // 9 tokens x 2 gold.
    EXPECT_EQ(Data().GameMoney, 18);
}

TEST_F(TreasureEventHooksTest, RemovalTokensRemoveMarkedItemsWithoutDestroyHooksThenRunTheirHooks) {
    ListenToEveryDestroy();
    auto& gold = TreasureEffect<Treasure_SpinEvent_RemoveItem_Gold>(Treasure::Monster_Collect);
    gold.Add_Gold = 3;
    auto& second = TreasureEffect<Treasure_SpinEvent_RemoveItem_Item>(Treasure::Wood_Spirit_Kill_Quest);
    // The Egg is due at the second token used, and this test uses exactly two.
    second.Stack = 2, second.AddItems = {Item::Egg};
    OwnTreasure(Treasure::Monster_Collect);
    OwnTreasure(Treasure::Wood_Spirit_Kill_Quest);
    auto shown = ShowNow(Item::Slime, 0, 0);
    Own(Item::Slime);
    Own(Item::Slime);
    // A Priest cannot be marked by a press (see the table of the marks test); here a mark on it is
    // passed in directly beside the Slimes.
    auto priest = Own(Item::Priest);
    Stop();
    Data().Remove_Item = 2;

    // Three marks on the Slimes but only two tokens: the third finds none to spend.
    EXPECT_EQ(ItemRemoval::RemoveBtn(Game(), {{shown, 3}, {priest, 1}}), 2);
    // The three marks are given through one instance but stand for the whole group, so copies off
    // the grid are taken as well: 3 - 2 = 1.
    EXPECT_EQ(Owned(Item::Slime), 1);
    EXPECT_EQ(Data().Remove_Item, 0);
    // The log is kept under the token, not under the Slimes it removed.
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::RemoveItem], 2);
    // 3 gold for each of the two tokens spent; the third mark, which found no token, pays nothing.
    EXPECT_EQ(Data().GameMoney, 6);
    EXPECT_EQ(Owned(Item::Egg), 1);
    // Reaching 2 gave the Egg and put the counter back to 0.
    EXPECT_EQ(Owned(Treasure::Wood_Spirit_Kill_Quest).Stack, 0);
    // None of the destroy hooks, but the removal stack counts both.
    EXPECT_EQ(LastWordsOf(Item::Slime), 0);
    EXPECT_EQ(Owned(Item::Key), 0);
    EXPECT_EQ(Owned(Treasure::Lucky_Coin).Gold, 0);
    EXPECT_EQ(Owned(Treasure::Guild_Bank).Stack, 2);
    // The copy in the cell was one of the two removed, and its cell was emptied with it.
    EXPECT_TRUE(SlotAt(0, 0).GetEmptyFlag());
}

TEST(ItemRemovalMarks, APressMarksOneMoreCopyWhileTokensLastAndClearsOtherwise) {
    // tokensLeft leaves out the tokens already tied up in marks. With 1 marked and 1 left, a press
    // gives 2; with 2 marked and none left, it clears to 0. At 3 of 3 copies it clears as well,
    // although 5 tokens remain. The last three rows are items that stay at 0 even on a first press
    // with tokens to spare.
    const struct {
        Item item;
        int32_t clickCount, count, tokensLeft, marked;
    } cases[] = {
        {Item::Slime, 0, 3, 2, 1},
        {Item::Slime, 1, 3, 1, 2},
        {Item::Slime, 2, 3, 0, 0},
        {Item::Slime, 3, 3, 5, 0},
        {Item::Priest, 0, 1, 5, 0},
        {Item::SpaceItem, 0, 1, 5, 0},
        {Item::Seducation_Magician, 0, 1, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemRemoval::Mark(c.item, c.clickCount, c.count, c.tokensLeft), c.marked)
            << EnumName(c.item) << " " << c.clickCount << "/" << c.count << " with " << c.tokensLeft;
    }
}

TEST_F(TreasureEventHooksTest, ADestroyedTreasureOnAnotherPageStillGivesItsGoldAndItemsAfterTheShake) {
    auto& gold = TreasureDestroyEffect<Treasure_DestroyEvent_Add_Gold>(Treasure::Bonus);
    gold.AddGold = 9;
    auto& items = TreasureDestroyEffect<Treasure_DestroyEvent_Add_Item>(Treasure::Trader);
    items.AddItems = {Item::Key, Item::Key};
    // Fills all but one cell of the first page, so that Trader gets its last cell and Bonus falls
    // onto the next page.
    for (int32_t i = 0; i < TreasureSlotManager::kCellCount - 1; ++i) OwnTreasure(static_cast<Treasure>(i));
    auto trader = OwnTreasure(Treasure::Trader);
    auto bonus = OwnTreasure(Treasure::Bonus);  // the seventh: on page 1
    // A treasure that is not on the page being shown has no cell, so the lookup gives nullptr. The
    // destroy below has to cope with that.
    ASSERT_EQ(Row().GetTreasureSlot(*bonus), nullptr);
    ASSERT_NE(Row().GetTreasureSlot(*trader), nullptr);

    for (const auto& treasure : {bonus, trader}) {
        engine::TaskOwner owner;
        const double start = run->Now();
        const engine::TaskHandle task = run->Loop().Tasks().Start(owner, Game().DestroyTreasure(treasure));
        // The limit of 1000 frames turns a task that never ends into a failed check below, not a
        // hanging test.
        for (int frame = 0; !task.Done() && frame < 1000; ++frame) run->Loop().RunFrames(1);
        ASSERT_TRUE(task.Done());
        // The wait of the shake is kept for Bonus too, although it has no cell on the page being
        // shown.
        EXPECT_GE(run->Now() - start, 0.5);
        EXPECT_EQ(Data().FindTreasure(treasure->treasure), nullptr);
    }
    // Only Bonus gives gold; Trader's gift is items.
    EXPECT_EQ(Credited(), 9);
    ASSERT_FALSE(Views().gold.lists().empty());
    EXPECT_FALSE(Views().gold.lists().back().front().ShowFlag);  // no cell to fly from
    EXPECT_EQ(Owned(Item::Key), 2);
    // Trader is destroyed second, so the latest list of flying items is its own.
    const std::vector<UpItemClass>& flown = Views().items.lists().back();
    ASSERT_EQ(flown.size(), 2u);
    // Trader is on the page being shown, so its items have a cell to start from, unlike the gold
    // of Bonus.
    EXPECT_TRUE(flown.front().ShowFlag);
    EXPECT_EQ(flown.front().treasure, Treasure::Trader);
}

}  // namespace
