// The neighbour-removal effects: SpinEvent_Remove_NearItem and the members of its family that
// gain gold, permanent gold, a column multiplier or new items, and SpinEvent_RemoveSelf_NearItem.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controller/StageGameManager.h"
#include "effects/addremove/SpinEvent_RemoveSelf_NearItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_Add_Eternal_Gold.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_And_PlusGold.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_Turn_PlusItem.h"
#include "tests/effects/AddRemoveFixture.h"

namespace {

class RemovalTest : public AddRemoveFixture {
protected:
    // The key consumes slimes.
    std::shared_ptr<SpinEvent_Remove_NearItem> KeyEatsSlimes() {
        auto effect = Give<SpinEvent_Remove_NearItem>(Item::Key);
        effect->SelfEffect = Effect::Heart;
        effect->TargetEffect = Effect::Blade;
        effect->RemoveItems = {Item::Slime};
        return effect;
    }
    // Three slimes around (2, 1), placed against neighbour order, and an unlisted coin.
    void SlimesAroundTheKey() {
        Put(Item::Key, 2, 1);
        Put(Item::Slime, 3, 0);  // right column, row above: last in neighbour order
        Put(Item::Slime, 2, 2);  // below
        Put(Item::Slime, 1, 2);  // left column, row below: first
        Put(Item::Coin, 1, 1);
    }
};

TEST_F(RemovalTest, RemoveNearItemConsumesListedNeighboursInNeighbourOrder) {
    struct Case {
        bool removeSelf;
        std::vector<GridPos> destroyed;  // in the order their last words played
        int32_t slimesLeft;
        bool keyLeft;
        int32_t gold;
    };
    const Case cases[] = {
        {false, {{1, 2}, {2, 2}, {3, 0}}, 0, true, 2},  // the key and the coin pay
        {true, {{1, 2}, {2, 1}}, 2, false, 3},          // the first slime, then the key itself
    };
    auto effect = KeyEatsSlimes();
    LogDestroy(Item::Slime);
    LogDestroy(Item::Key);
    for (const Case& c : cases) {
        Data() = StageGameData();
        destroyed.clear();
        Views().effects.Clear();
        effect->RemoveSelf = c.removeSelf;
        SlimesAroundTheKey();
        ASSERT_TRUE(SpinGrid());
        EXPECT_EQ(DestroyedAt(), c.destroyed) << c.removeSelf;
        // One step per catch: the key and the caught slime light up together.
        std::vector<GridPos> caught(c.destroyed.begin(), c.destroyed.begin() + (c.removeSelf ? 1 : 3));
        EXPECT_EQ(PlayedAt(Effect::Blade), caught) << c.removeSelf;
        EXPECT_EQ(PlayedAt(Effect::Heart), std::vector<GridPos>(caught.size(), GridPos{2, 1}))
            << c.removeSelf;
        EXPECT_EQ(OwnedCount(Item::Slime), c.slimesLeft) << c.removeSelf;
        EXPECT_EQ(OwnedCount(Item::Key), c.keyLeft ? 1 : 0) << c.removeSelf;
        EXPECT_EQ(Data().GameMoney, c.gold) << c.removeSelf;
        EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Remove],
                  static_cast<int32_t>(c.destroyed.size()));
    }
}

TEST_F(RemovalTest, ACornerHasThreeNeighboursAndTheGridDoesNotWrap) {
    KeyEatsSlimes();
    LogDestroy(Item::Slime);
    Put(Item::Key, 0, 0);
    FillRest(Item::Slime);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(DestroyedAt(), (std::vector<GridPos>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(OwnedCount(Item::Slime), 16);
}

TEST_F(RemovalTest, ANeighbourIsReadWhenTheScanReachesIt) {
    // The first slime's last words put a slime on an empty slot the scan has not reached yet:
    // it is consumed in the same run. Neighbours it has passed are not looked at again.
    KeyEatsSlimes();
    LogDestroy(Item::Slime)->action = [this](const DestroyEventCall& call) {
        if (call.slot.Show_X == 1 && call.slot.Show_Y == 0) Game().AddItem(Item::Slime, &SlotAt(3, 1), true);
    };
    Put(Item::Key, 2, 1);
    Put(Item::Slime, 1, 0);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(DestroyedAt(), (std::vector<GridPos>{{1, 0}, {3, 1}}));
    EXPECT_EQ(OwnedCount(Item::Slime), 0);
}

TEST_F(RemovalTest, RemoveSelfNearItemLeavesWhenAListedItemIsNextToIt) {
    struct Case {
        bool lastWordsRefillTheSlot;  // the pig's last words put a coin on its own slot
        int32_t coinsLeft;
    };
    auto effect = Give<SpinEvent_RemoveSelf_NearItem>(Item::Pig);
    effect->SelfEffect = Effect::Heart;
    effect->TargetEffect = Effect::Blade;
    effect->NearItems = {Item::Slime};
    auto lastWords = LogDestroy(Item::Pig);
    for (const Case& c : {Case{false, 0}, Case{true, 0}}) {
        Data() = StageGameData();
        destroyed.clear();
        Views().effects.Clear();
        lastWords->action = nullptr;
        if (c.lastWordsRefillTheSlot) {
            lastWords->action = [this](const DestroyEventCall& call) {
                Game().AddItem(Item::Coin, &call.slot, true);
            };
        }
        Put(Item::Pig, 2, 1);
        Put(Item::Slime, 1, 1);
        Put(Item::Slime, 3, 1);
        ASSERT_TRUE(SpinGrid());
        // Both listed neighbours get their step, the second one after the pig is gone.
        EXPECT_EQ(Played(), (std::vector<std::pair<Effect, GridPos>>{{Effect::Heart, {2, 1}},
                                                                     {Effect::Blade, {1, 1}},
                                                                     {Effect::Heart, {2, 1}},
                                                                     {Effect::Blade, {3, 1}}}));
        EXPECT_EQ(OwnedCount(Item::Pig), 0);
        EXPECT_EQ(OwnedCount(Item::Slime), 2);
        // The coin that took the pig's place is removed by the second step.
        EXPECT_EQ(OwnedCount(Item::Coin), c.coinsLeft);
        EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::Coin], c.lastWordsRefillTheSlot ? 1 : 0);
        EXPECT_EQ(ItemAt(2, 1), Item::Null);
    }
}

TEST_F(RemovalTest, EternalGoldCountsInThisSpinAndEveryLaterOne) {
    auto effect = Give<SpinEvent_Remove_NearItem_Add_Eternal_Gold>(Item::Key);
    effect->RemoveItems = {Item::Slime};
    effect->AddGold = 2;
    auto key = Put(Item::Key, 2, 1);
    Put(Item::Slime, 1, 0);
    Put(Item::Slime, 3, 1);
    Put(Item::Slime, 3, 2);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(key->EternalPlusGold, 6);
    EXPECT_EQ(SlotAt(2, 1).EternalText, "6");
    EXPECT_EQ(SlotAt(2, 1).Gold, 7);

    ASSERT_TRUE(SpinWith({{key, 2, 1}}));  // nothing left to eat
    EXPECT_EQ(key->EternalPlusGold, 6);
    EXPECT_EQ(SlotAt(2, 1).Gold, 7);
}

TEST_F(RemovalTest, PlusGoldStaysOnTheSlotWhenTheItemIsConsumedLater) {
    auto gold = Give<SpinEvent_Remove_NearItem_And_PlusGold>(Item::Key);
    gold->RemoveItems = {Item::Slime};
    gold->Gold = 5;
    // A later phase consumes the key itself.
    auto column = Give<SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column>(Item::Pig);
    column->RemoveItems = {Item::Key};
    column->GoldMultiple = 2;
    Put(Item::Key, 1, 1);
    Put(Item::Slime, 0, 0);
    Put(Item::Slime, 0, 1);
    Put(Item::Pig, 2, 1);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(OwnedCount(Item::Key), 0);
    EXPECT_EQ(SlotAt(1, 1).Gold, 10);
    EXPECT_EQ(Data().GameMoney, 11);  // the key's slot and the pig
}

TEST_F(RemovalTest, ColumnMultiplierConsumesOneNeighbourAndDoublesTheRestOfTheColumn) {
    auto effect = Give<SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column>(Item::Pig);
    effect->RemoveItems = {Item::Slime};
    effect->GoldMultiple = 2;
    effect->GoldEffect = Effect::Energy_Upgrade;
    auto pig = Put(Item::Pig, 1, 1);
    Put(Item::Slime, 1, 0);  // above, same column: first in neighbour order
    auto spared = Put(Item::Slime, 2, 1);
    auto low = Put(Item::Coin, 1, 2);
    auto bottom = Put(Item::Coin, 1, 3);
    ASSERT_TRUE(SpinGrid());
    EXPECT_TRUE(Owned(spared));
    EXPECT_EQ(OwnedCount(Item::Slime), 1);
    EXPECT_EQ(low->Multiple, 2);
    EXPECT_EQ(bottom->Multiple, 2);
    EXPECT_EQ(pig->Multiple, 1);  // never in its own column list
    EXPECT_EQ(PlayedAt(Effect::Energy_Upgrade), (std::vector<GridPos>{{1, 2}, {1, 3}}));
    EXPECT_EQ(Data().GameMoney, 1 + 2 + 2 + 1);

    // Without a listed neighbour it does nothing at all.
    Data() = StageGameData();
    Views().effects.Clear();
    Put(Item::Pig, 1, 1);
    auto alone = Put(Item::Coin, 1, 2);
    ASSERT_TRUE(SpinGrid());
    EXPECT_TRUE(Views().effects.played().empty());
    EXPECT_EQ(alone->Multiple, 1);
}

TEST_F(RemovalTest, TurnPlusItemAddsOnItsTurnAndConsumesLaterInTheSameSpin) {
    struct Case {
        int32_t turnIndexBefore;
        bool adds;
        int32_t turnIndexAfter;
    };
    auto effect = Give<SpinEvent_Remove_NearItem_Turn_PlusItem>(Item::Pig);
    effect->RemoveItems = {Item::Slime};
    effect->Turn = 3;
    effect->AddItems = {Item::Slime};
    effect->AddEffect = Effect::Energy_Upgrade;
    for (const Case& c : {Case{1, false, 2}, Case{2, true, 0}}) {
        Data() = StageGameData();
        Views().effects.Clear();
        auto pig = Put(Item::Pig, 0, 0);
        pig->TurnIndex = c.turnIndexBefore;
        FillRest(Item::Coin, {{1, 0}});  // the slime can only land next to the pig
        ASSERT_TRUE(SpinGrid());
        EXPECT_EQ(pig->TurnIndex, c.turnIndexAfter) << c.turnIndexBefore;
        EXPECT_EQ(SlotAt(0, 0).TurnText, std::to_string(c.turnIndexAfter)) << c.turnIndexBefore;
        const std::vector<GridPos> landed = c.adds ? std::vector<GridPos>{{1, 0}} : std::vector<GridPos>{};
        EXPECT_EQ(PlayedAt(Effect::Energy_Upgrade), landed) << c.turnIndexBefore;
        // Added in the turn phase, consumed in the removal phase.
        EXPECT_EQ(Data().LogData.Game_AddItems[Item::Slime], c.adds ? 1 : 0) << c.turnIndexBefore;
        EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::Slime], c.adds ? 1 : 0) << c.turnIndexBefore;
        EXPECT_EQ(OwnedCount(Item::Slime), 0) << c.turnIndexBefore;
    }
}

TEST_F(RemovalTest, PlainRemoversActBeforeTurnPlusItemInTheRemovalPhase) {
    auto turn = Give<SpinEvent_Remove_NearItem_Turn_PlusItem>(Item::Pig);
    turn->SelfEffect = Effect::Heart;
    turn->RemoveItems = {Item::Slime};
    turn->Turn = 99;
    auto plain = Give<SpinEvent_Remove_NearItem>(Item::Key);
    plain->SelfEffect = Effect::Energy_Upgrade;
    plain->RemoveItems = {Item::Slime};
    Put(Item::Pig, 0, 0);  // first in scan order, yet second in the phase
    Put(Item::Slime, 1, 0);
    Put(Item::Key, 2, 0);
    ASSERT_TRUE(SpinGrid());
    EXPECT_EQ(PlayedAt(Effect::Energy_Upgrade), (std::vector<GridPos>{{2, 0}}));
    EXPECT_TRUE(PlayedAt(Effect::Heart).empty());
    EXPECT_EQ(OwnedCount(Item::Slime), 0);
}

// Each catch is a step of its own, waited for with that step's longest effect.
TEST_F(RemovalTest, EachStepWaitsForItsLongestEffect) {
    struct Case {
        const char* name;
        std::function<void()> give;
        double extraSeconds;  // source effect 0.3 s, target effect 0.5 s, gold/add effect 0.2 s
    };
    const std::vector<Item> slimes{Item::Slime};
    const Case cases[] = {
        {"Remove_NearItem",
         [&] {
             auto effect = Give<SpinEvent_Remove_NearItem>(Item::Key);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->RemoveItems = slimes;
         },
         3 * 0.5},
        {"RemoveSelf_NearItem",
         [&] {
             auto effect = Give<SpinEvent_RemoveSelf_NearItem>(Item::Key);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->NearItems = slimes;
         },
         3 * 0.5},
        {"Remove_NearItem_And_PlusGold",
         [&] {
             auto effect = Give<SpinEvent_Remove_NearItem_And_PlusGold>(Item::Key);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->RemoveItems = slimes;
         },
         3 * 0.5},
        {"Remove_NearItem_Add_Eternal_Gold",
         [&] {
             auto effect = Give<SpinEvent_Remove_NearItem_Add_Eternal_Gold>(Item::Key);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->RemoveItems = slimes;
         },
         3 * 0.5},
        {"Remove_NearItem_And_Plus_Gold_Multiple_Column",  // the catch, then the payout
         [&] {
             auto effect = Give<SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column>(Item::Key);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->GoldEffect = Effect::Energy_Upgrade;
             effect->RemoveItems = slimes;
             effect->GoldMultiple = 2;
         },
         0.5 + 0.3},
        {"Remove_NearItem_Turn_PlusItem",  // the adding step at once, then three catches
         [&] {
             auto effect = Give<SpinEvent_Remove_NearItem_Turn_PlusItem>(Item::Key);
             effect->SelfEffect = Effect::Heart;
             effect->TargetEffect = Effect::Blade;
             effect->AddEffect = Effect::Energy_Upgrade;
             effect->RemoveItems = slimes;
             effect->AddItems = {Item::Coin, Item::Coin};
         },
         0.3 + 3 * 0.5},
    };
    const auto spinSeconds = [this](float self, float target, float extra) {
        Views().effects.SetDuration(Effect::Heart, self);
        Views().effects.SetDuration(Effect::Blade, target);
        Views().effects.SetDuration(Effect::Energy_Upgrade, extra);
        Data() = StageGameData();
        SlimesAroundTheKey();
        Put(Item::Coin, 2, 3);  // in the key's column
        const double start = run->Now();
        EXPECT_TRUE(SpinGrid());
        return run->Now() - start;
    };
    for (const Case& c : cases) {
        c.give();
        const double instant = spinSeconds(0, 0, 0);
        const double timed = spinSeconds(0.3f, 0.5f, 0.2f);
        EXPECT_NEAR(timed - instant, c.extraSeconds, 4.0 / 60) << c.name;
        Record(Item::Key).SpinEvent = nullptr;
    }
}

}  // namespace
