/*
 * Exercises the bookkeeping of a run: owned items and treasures, tokens, spin counters, rarity
 * factors, the log and the current state. Most tests start from an empty StageGameData, drive it
 * through its methods and compare the public members afterwards; the catalogue from RunContentTest
 * decides which treasures have effects. Items and treasures are shared instances, so several
 * checks compare pointers to prove that the run hands out its own objects. The removal log ties
 * parts together: removed items and spent tokens go into it, and the starting Stack of one kind of
 * treasure is read from it.
 */
#include "run/StageGameData.h"

#include <gtest/gtest.h>

#include <memory>

#include "RunContentFixture.h"
#include "run/StageGameDataJson.h"

namespace {

// Makes an instance that belongs to no run until it is passed to AddHaveItem.
std::shared_ptr<StageItemData> Owned(Item item) {
    return std::make_shared<StageItemData>(item);
}

}  // namespace

using StageGameDataTest = RunContentTest;

// Moves members of many kinds away from their starting values, so that one forgotten by Reset
// shows as a difference. LastJob survives along with the job and the difficulty.
TEST_F(StageGameDataTest, ResetRestoresANewRunButKeepsJobAndDifficulty) {
    StageGameData data;
    data.NowJob = Job::Priest;
    data.LastJob = Job::Magician;
    data.NowStageDifficulty = StageDifficulty::Hard;
    data.AddHaveItem(Owned(Item::Slime));
    data.AddHaveTreasure(StageTreasureData::Create(Treasure::Bandits, data));
    // The offers are filled after this call, since it would empty them.
    data.ChangeGameState(GameState::SelectItem);
    data.StateData.Select_Item = {Item::Key};
    data.StateData.Select_Treasure = {Treasure::Bandits};
    data.GameMoney = 50;
    data.Remove_Item = data.Spin_Item = 2;
    data.GameSpin();
    data.AdsSpinCount = 3;
    data.GameFinishAdsFlag = true;
    data.AddExperienceCount(ExperienceAct::Spin);
    data.PlusRarePercent(ItemRare::Rare, 2);

    data.Reset();

    StageGameData fresh;
    fresh.NowJob = Job::Priest;
    fresh.LastJob = Job::Magician;
    fresh.NowStageDifficulty = StageDifficulty::Hard;
    // The comparison goes through ToJson, so it reaches the nested log and offers as well, but
    // only members that are written.
    EXPECT_EQ(ToJson(data), ToJson(fresh));
    EXPECT_FALSE(data.LoadGameFlag());
}

TEST_F(StageGameDataTest, TokensAreSpentOnlyWhenHeldAndLogged) {
    // Pointers to members let both kinds of token run through the same steps: the counter to set,
    // the method that spends it and the item expected in the log.
    struct Case {
        int32_t StageGameData::*counter;
        bool (StageGameData::*use)();
        Item logged;
    };
    const Case cases[] = {{&StageGameData::Remove_Item, &StageGameData::UseRemoveItem, Item::RemoveItem},
                          {&StageGameData::Spin_Item, &StageGameData::UseSpinItem, Item::SpinItem}};
    for (const Case& c : cases) {
        StageGameData data;
        // With no token held the call must refuse and leave the log empty, so a failed use does
        // not count as a removal.
        EXPECT_FALSE((data.*c.use)());
        EXPECT_TRUE(data.LogData.Game_RemoveItems.empty());
        data.*c.counter = 1;
        EXPECT_TRUE((data.*c.use)());
        EXPECT_EQ(data.*c.counter, 0);
        EXPECT_EQ(data.LogData.Game_RemoveItems, (std::map<Item, int32_t>{{c.logged, 1}}));
        // The counter is back at 0, so a second use is refused and does not take it below zero.
        EXPECT_FALSE((data.*c.use)());
    }
}

TEST_F(StageGameDataTest, SpinRaisesTheSpinCountersOnly) {
    StageGameData data;
    // Starts at 4 and not 0, so that both a raise and a reset by GameSpin would be seen.
    data.AdsSpinCount = 4;
    data.GameSpin();
    data.GameSpin();
    EXPECT_EQ(data.SpinCount, 2);
    EXPECT_EQ(data.LogData.SpinCount, 2);
    EXPECT_EQ(data.AdsSpinItemCount, 2);
    EXPECT_EQ(data.AdsRemoveItemCount, 2);
    EXPECT_EQ(data.AdsSpinCount, 4);
    EXPECT_TRUE(data.LoadGameFlag());
}

// Two Slimes are equal as items, so the test can tell removal by identity from removal of the
// first match.
TEST_F(StageGameDataTest, RemovingAnItemTakesThatVeryInstanceAndAlwaysLogs) {
    StageGameData data;
    const auto first = Owned(Item::Slime);
    const auto second = Owned(Item::Slime);
    data.AddHaveItem(first);
    data.AddHaveItem(second);
    data.AddHaveItem(Owned(Item::Key));

    data.RemoveHaveItem(*second);
    ASSERT_EQ(data.HaveItems.size(), 2u);
    // The pointer check proves that the other Slime stayed; comparing the item would pass for
    // either one.
    EXPECT_EQ(data.HaveItems[0], first);
    EXPECT_EQ(data.HaveItems[1]->item, Item::Key);

    const StageItemData stranger(Item::Pig);
    data.RemoveHaveItem(stranger);  // not owned: nothing removed, still logged
    EXPECT_EQ(data.HaveItems.size(), 2u);

    // The run holds the last reference to the Key: removing it must not read the freed instance.
    data.RemoveHaveItem(*data.HaveItems[1]);
    EXPECT_EQ(data.HaveItems.size(), 1u);

    EXPECT_EQ(data.LogData.Game_AddItems, (std::map<Item, int32_t>{{Item::Slime, 2}, {Item::Key, 1}}));
    // The Pig was never added, yet it has a removal entry, so the removed counts can exceed the
    // added ones for an item.
    EXPECT_EQ(data.LogData.Game_RemoveItems,
              (std::map<Item, int32_t>{{Item::Slime, 1}, {Item::Key, 1}, {Item::Pig, 1}}));
}

// Results are compared by pointer with HaveTreasures and HaveItems, because callers get the owned
// instances and not copies.
TEST_F(StageGameDataTest, QueriesReturnOwnedInstancesInAcquisitionOrder) {
    StageGameData data;
    data.AddHaveTreasure(StageTreasureData::Create(Treasure::Lucky_Coin, data));
    data.AddHaveTreasure(StageTreasureData::Create(Treasure::Fairy_Shoes, data));  // record without effect
    data.AddHaveTreasure(StageTreasureData::Create(Treasure::Bandits, data));
    const auto spinGold = data.GetEventTreasures(TreasureSpinEvent::Spin_Gold);
    // Fairy_Shoes lies between the two matches and has a null effect, so the query has to step
    // over it without asking for its kind.
    ASSERT_EQ(spinGold.size(), 2u);
    EXPECT_EQ(spinGold[0], data.HaveTreasures[0]);
    EXPECT_EQ(spinGold[1], data.HaveTreasures[2]);
    EXPECT_TRUE(data.GetEventTreasures(TreasureSpinEvent::Tax_NoMoney_Skip).empty());
    EXPECT_EQ(data.FindTreasure(Treasure::Bandits), data.HaveTreasures[2]);
    EXPECT_EQ(data.FindTreasure(Treasure::Xenaris), nullptr);

    // The argument refers to an element of the very list that shrinks, so the method must be done
    // with it before the instance goes.
    data.RemoveHaveTreasure(*data.HaveTreasures[0]);
    EXPECT_EQ(data.HaveTreasures.size(), 2u);
    EXPECT_EQ(data.FindTreasure(Treasure::Lucky_Coin), nullptr);

    data.AddHaveItem(Owned(Item::Pig));
    data.AddHaveItem(Owned(Item::Slime));
    data.AddHaveItem(Owned(Item::Pig));
    // Both Pigs are returned, with the Slime between them left out. Key is asked for but not owned
    // and adds nothing.
    const auto found = data.GetAllStageItem({Item::Pig, Item::Key});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], data.HaveItems[0]);
    EXPECT_EQ(found[1], data.HaveItems[2]);
}

// A first factor is stored as given, as if multiplied into 1, and a repeat multiplies: 2 times 2
// gives 4, where adding would also give 4, so the single 1.5 for Epic shows the starting value is
// not 1 plus the factor. These values are exact as floats and can be compared directly.
TEST_F(StageGameDataTest, RarityFactorsMultiplyAndStatesClearTheirOffer) {
    StageGameData data;
    data.PlusRarePercent(ItemRare::Rare, 2);
    data.PlusRarePercent(ItemRare::Rare, 2);
    data.PlusRarePercent(ItemRare::Epic, 1.5f);
    EXPECT_EQ(data.MultipleRarePercet,
              (std::map<ItemRare, float>{{ItemRare::Rare, 4.0f}, {ItemRare::Epic, 1.5f}}));

    data.AddExperienceCount(ExperienceAct::Tax);
    data.AddExperienceCount(ExperienceAct::Tax);
    EXPECT_EQ(data.ExperienceCount, (std::map<ExperienceAct, int32_t>{{ExperienceAct::Tax, 2}}));

    data.StateData.Select_Item = {Item::Key, Item::Pig};
    data.StateData.Select_Treasure = {Treasure::Bandits};
    // Both offers are emptied, whichever state is entered here, so an offer must be filled after
    // the change of state.
    data.ChangeGameState(GameState::PayTax);
    EXPECT_EQ(data.State, GameState::PayTax);
    EXPECT_TRUE(data.StateData.Select_Item.empty());
    EXPECT_TRUE(data.StateData.Select_Treasure.empty());
}

// Three items are removed, but two are Slimes, so the log has the keys Slime and Key. The spent
// token adds a third key. The expected 3 is therefore the number of different keys, not the four
// removals.
TEST_F(StageGameDataTest, StackCountingTreasureStartsWithTheDifferentItemsRemovedSoFar) {
    StageGameData data;
    for (Item item : {Item::Slime, Item::Slime, Item::Key}) {
        data.AddHaveItem(Owned(item));
        data.RemoveHaveItem(*data.HaveItems.back());
    }
    data.Spin_Item = 1;
    data.UseSpinItem();  // the token entry is one more different key

    EXPECT_EQ(StageTreasureData::Create(Treasure::Xenaris, data)->Stack, 3);
    // The same log gives 0 here, since Spin_Gold is not a kind that counts removals, and a
    // treasure without an effect has to work too.
    EXPECT_EQ(StageTreasureData::Create(Treasure::Bandits, data)->Stack, 0);
    EXPECT_EQ(StageTreasureData::Create(Treasure::Fairy_Shoes, data)->Stack, 0);
}

// Turn goes from 998 to 999 and stays there on the second call. The other instance is then given
// the same Turn, so both group until a single Stack makes them differ.
TEST_F(StageGameDataTest, TreasureCountersResetClampAndGroup) {
    StageTreasureData treasure(Treasure::Bandits);
    treasure.Gold = 9;
    treasure.PlusItems = {Item::Key};
    treasure.Before_Spin_Setting();
    EXPECT_EQ(treasure.Gold, 0);
    EXPECT_TRUE(treasure.PlusItems.empty());

    treasure.Turn = 998;
    treasure.SpinSetting();
    treasure.SpinSetting();
    EXPECT_EQ(treasure.Turn, 999);

    StageTreasureData other(Treasure::Bandits);
    other.Turn = 999;
    EXPECT_TRUE(treasure.GetSameFlag(other));
    other.Stack = 1;
    EXPECT_FALSE(treasure.GetSameFlag(other));
    EXPECT_NE(treasure.GetSpinEvent(), nullptr);
    EXPECT_EQ(StageTreasureData(Treasure::Fairy_Shoes).GetSpinEvent(), nullptr);
}
