/*
 * Checks how a spin turns items, slots and treasures into gold entries and into items that fly in.
 * Each test sets gold on records or through an effect run in the middle of the spin, spins once,
 * and then compares the presented lists with the money. Item entries come before treasure entries
 * in the gold list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

namespace {

class GoldCollectionTest : public SpinFixture {
protected:
    // The item gets an effect of an early phase that runs `action` during the spin.
    void During(Item item, std::function<void(const SpinEventCall&)> action) {
        // The effect sits on the item's record and not on one instance, so it has to be in place
        // before the spin and acts for each visible instance of that item.
        auto effect = std::make_shared<SpinEvent_Test>();
        effect->action = std::move(action);
        Record(item).SpinEvent = effect;
    }
    std::vector<int32_t> Amounts() {
        std::vector<int32_t> amounts;
        for (const UpGoldClass& gold : LastGoldList()) amounts.push_back(gold.Gold);
        return amounts;
    }
};

// Scan order goes column by column, and by row within a column: (0,3), (1,2), (3,0). That gives 5,
// 12, 5 whatever the order of placing, and 22 in total.
TEST_F(GoldCollectionTest, EveryVisibleItemPaysOnceInScanOrder) {
    Record(Item::Slime).SpinGold = 5;
    Record(Item::Key).SpinGold = 12;
    At(Item::Slime, 3, 0);
    At(Item::Key, 1, 2);
    At(Item::Slime, 0, 3);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Amounts(), (std::vector<int32_t>{5, 12, 5}));
    EXPECT_EQ(LastGoldList()[1].StartPos, Machine().SlotPosition(SlotAt(1, 2)));
    EXPECT_TRUE(LastGoldList()[1].ShowFlag);
    EXPECT_EQ(Data().GameMoney, 22);
    // Collection marks each item as paid and leaves no bonus behind that could count again in the
    // next spin.
    for (const auto& item : Data().HaveItems) {
        EXPECT_TRUE(item->GetGoldFlag);
        EXPECT_EQ(item->PlusGold, 0);
    }
}

// Only an amount of exactly zero is skipped. The -3 gets its entry and takes the money below zero,
// so the total is not clamped.
TEST_F(GoldCollectionTest, ZeroGoldMakesNoEntryNegativeGoldDoes) {
    Record(Item::Coin).SpinGold = 0;
    Record(Item::Slime).SpinGold = -3;
    At(Item::Coin, 0, 0);
    At(Item::Slime, 1, 0);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Amounts(), (std::vector<int32_t>{-3}));
    EXPECT_EQ(Data().GameMoney, -3);
}

TEST_F(GoldCollectionTest, BonusesAndMultiplierOfTheSpinCount) {
    // (SpinGold 1 + PlusGold 2 + EternalPlusGold 1) x Multiple 2.5 = 10.
    During(Item::Key, [](const SpinEventCall& call) {
        call.item->PlusGold += 2;
        call.item->Multiple *= 2.5f;
    });
    // The eternal bonus is put on the instance before the spin, while the effect adds its bonuses
    // during it; both have to be in the sum before the multiplier applies.
    At(Item::Key, 2, 2)->EternalPlusGold = 1;
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Amounts(), (std::vector<int32_t>{10}));
}

// The key's own gold of 1 goes with the destroyed item, but the 7 belongs to the slot. The entry
// is therefore 7, not 8, although the slot is empty by then.
TEST_F(GoldCollectionTest, SlotKeepsPayingAfterItsItemWasDestroyed) {
    During(Item::Key, [this](const SpinEventCall& call) {
        call.slot.Gold += 7;
        Game().DestroyItem(call.item, true);
    });
    At(Item::Key, 4, 1);
    ASSERT_TRUE(Spin());
    EXPECT_TRUE(SlotAt(4, 1).GetEmptyFlag());
    EXPECT_EQ(Amounts(), (std::vector<int32_t>{7}));
    EXPECT_EQ(Data().GameMoney, 7);
}

TEST_F(GoldCollectionTest, ItemsAddedDuringTheSpinPayFromTheNextOneOn) {
    During(Item::Key, [this](const SpinEventCall& call) {
        ASSERT_NE(Game().AddItem(Item::Slime, nullptr, true), nullptr);
        // An item queued on the slot is presented as flying in from that slot. The slime added
        // directly through the game is not in that list, which holds one entry.
        call.slot.AddItem.push_back(Item::Coin);
    });
    At(Item::Key, 0, 0);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Data().GameMoney, 1);  // the key alone
    ASSERT_EQ(Views().items.lists().back().size(), 1u);
    EXPECT_EQ(Views().items.lists().back()[0].item, Item::Coin);
    EXPECT_EQ(Views().items.lists().back()[0].StartPos, Machine().SlotPosition(SlotAt(0, 0)));
}

TEST_F(GoldCollectionTest, TreasureGoldAndItemsComeFromTheirCell) {
    // Seven treasures: the seventh is on the second page of the row and has no cell.
    const Treasure treasures[] = {Treasure::Xenaris,     Treasure::Bandits,    Treasure::Fairy_Shoes,
                                  Treasure::Guard_Head,  Treasure::Lucky_Coin, Treasure::Trader,
                                  Treasure::Resurrection};
    // Treasures are added before the spin so that the key's effect can reach them by index.
    for (const Treasure treasure : treasures) Game().AddTresaure(treasure, false);
    During(Item::Key, [this](const SpinEventCall&) {
        Data().HaveTreasures[1]->Gold = 4;
        Data().HaveTreasures[1]->PlusItems = {Item::Slime, Item::Coin, Item::Slime};
        Data().HaveTreasures[6]->Gold = 9;
    });
    At(Item::Key, 0, 0);
    ASSERT_TRUE(Spin());
    const std::vector<UpGoldClass>& golds = LastGoldList();
    // The entries are the key with 1, treasure 1 with 4 and treasure 6 with 9, which makes 14.
    // Treasures without gold get no entry.
    ASSERT_EQ(golds.size(), 3u);
    EXPECT_EQ(golds[1].Gold, 4);
    EXPECT_TRUE(golds[1].ShowFlag);
    EXPECT_EQ(golds[1].StartPos, Machine().TreasureSlotManager.Slots[1].Position);
    // A treasure without a cell still pays; its entry is just not shown and keeps the zero
    // position.
    EXPECT_EQ(golds[2].Gold, 9);
    EXPECT_FALSE(golds[2].ShowFlag);
    EXPECT_EQ(golds[2].StartPos, (Vector2{0, 0}));
    EXPECT_EQ(Data().GameMoney, 14);
    // A treasure's item produced twice flies in once.
    std::vector<Item> flying;
    for (const UpItemClass& item : Views().items.lists().back()) flying.push_back(item.item);
    EXPECT_EQ(flying, (std::vector<Item>{Item::Slime, Item::Coin}));
    for (const auto& treasure : Data().HaveTreasures) EXPECT_EQ(treasure->Gold, 0);
}

TEST_F(GoldCollectionTest, SpinWithoutGoldStillPresentsAndWaits) {
    const double start = run->Now();
    ASSERT_TRUE(Spin());
    // Both lists are presented even when empty, and the wait of a second is kept, so later steps
    // need no special case for a spin without gold.
    ASSERT_EQ(Views().gold.lists().size(), 1u);
    EXPECT_TRUE(LastGoldList().empty());
    EXPECT_EQ(Views().items.lists().size(), 1u);
    EXPECT_GE(run->Now() - start, 1.0);
    EXPECT_EQ(Data().GameMoney, 0);
}

}  // namespace
