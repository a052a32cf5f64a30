/*
 * Checks that the managers answer from the catalogue a TestContent installs, and what they answer
 * without one. Installations nest: the newest answers alone, and the end of its scope brings the
 * previous one back. Both tests need to start with nothing installed.
 */
#include "catalogue/GameContent.h"

#include <gtest/gtest.h>

#include "tests/support/TestContent.h"

TEST(GameContent, InstalledCatalogueAnswersLookupsAndTheOldOneReturns) {
    EXPECT_FALSE(GameContent::IsInstalled());
    EXPECT_EQ(ItemManager::Instance().GetItemData(Item::Slime).Item,
              Item::Null);  // nothing installed: empty record
    {
        TestContent outer;
        outer.AddItem(Item::Slime, ItemRare::Rare, 3);
        EXPECT_TRUE(GameContent::IsInstalled());
        EXPECT_EQ(ItemManager::Instance().GetItemData(Item::Slime).SpinGold, 3);
        {
            // The inner catalogue hides the outer one completely instead of adding to it, so Slime
            // has no record until this scope closes.
            TestContent inner;
            inner.AddTreasure(Treasure::Xenaris, ItemRare::Epic);
            EXPECT_EQ(ItemManager::Instance().GetItemData(Item::Slime).Item, Item::Null);
            EXPECT_EQ(TreasureManager::Instance().GetTreasureData(Treasure::Xenaris).Rare, ItemRare::Epic);
        }
        // The outer records are back unchanged after the inner object's destruction.
        EXPECT_EQ(ItemManager::Instance().GetItemData(Item::Slime).Rare, ItemRare::Rare);
        // A missing record is a content error; the lookup still answers with an empty record.
        EXPECT_EQ(ItemManager::Instance().GetItemData(Item::Pig).Item, Item::Null);
        EXPECT_EQ(TreasureManager::Instance().GetTreasureData(Treasure::Bandits).treasure, Treasure::Null);
    }
    EXPECT_FALSE(GameContent::IsInstalled());
}

TEST(GameContent, NewRecordsHaveTheirDefaults) {
    const ItemData item;
    EXPECT_TRUE(item.GachaFlag);
    EXPECT_FALSE(item.JobLimitFlag);
    EXPECT_EQ(item.SpinEvent, nullptr);
    EXPECT_EQ(item.DestroyEvent, nullptr);
    EXPECT_TRUE(TreasureData{}.GachaFlag);
    EXPECT_TRUE(JobLimit{}.GetFlag());

    const BalanceData balance;
    EXPECT_EQ(balance.AdsRemoveItemGap, 12);
    EXPECT_EQ(balance.AdsSpinItemCount, 12);
    EXPECT_EQ(balance.ShowAdsSpinCount, 4);
    EXPECT_TRUE(balance.DifficultyData.empty());
    // With nothing installed, the manager answers with a default balance.
    EXPECT_EQ(BalanceManager::Instance().BalanceData.AdsSpinItemCount, 12);
}
