#include "run/OfferDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "rulecore/ScopedRandomSources.h"
#include "run/StageTreasureData.h"
#include "tests/support/SpinFixture.h"

namespace {

class OfferDrawTest : public SpinFixture {
protected:
    ItemRare RareOf(Item item) { return content.Get().Items.GetItemData(item).Rare; }
    ItemRare RareOf(Treasure treasure) { return content.Get().Treasures.GetTreasureData(treasure).Rare; }
    template <typename T>
    static bool Distinct(const std::vector<T>& offer) {
        return std::set<T>(offer.begin(), offer.end()).size() == offer.size();
    }
};

TEST_F(OfferDrawTest, GuaranteedRaritiesComeFirstAndAreUsedUpByTheTurnDraw) {
    for (int round = 0; round < 50; ++round) {
        Game().AddMustRareItem(ItemRare::Epic, 2);
        const std::vector<Item> offer = Game().GetTurn_RandomItems(3);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_TRUE(Distinct(offer));
        EXPECT_EQ(RareOf(offer[0]), ItemRare::Epic);
        EXPECT_EQ(RareOf(offer[1]), ItemRare::Epic);
        EXPECT_TRUE(Game().MustRareItem.empty());
    }
    // A redraw right after has no guaranteed position: with a script of zeros every position is
    // drawn by weight and falls on the first rarity, Normal.
    auto script = ScopedRandomSources::Scripted(std::vector<float>(6, 0.0f));
    const std::vector<Item> redraw = Game().GetTurn_RandomItems(1);
    EXPECT_EQ(RareOf(redraw.at(0)), ItemRare::Normal);
}

TEST_F(OfferDrawTest, RarityFactorsOfTheSpinCountForTheNextTurnDrawOnly) {
    // Weights 70, 25, 4.5, 0.5; doubled for Rare, Epic and Unique they are 70, 50, 9, 1 (130).
    // A rarity draw of 0.6 lands on 60 (Normal) plainly and on 78 (Rare) with the factors.
    for (const ItemRare rare : {ItemRare::Rare, ItemRare::Epic, ItemRare::Unique})
        Data().PlusRarePercent(rare, 2);
    {
        auto script = ScopedRandomSources::Scripted({0.6f, 0.0f});
        EXPECT_EQ(RareOf(Game().GetTurn_RandomItems(1).at(0)), ItemRare::Rare);
    }
    EXPECT_TRUE(Data().MultipleRarePercet.empty());
    auto script = ScopedRandomSources::Scripted({0.6f, 0.0f});
    EXPECT_EQ(RareOf(Game().GetTurn_RandomItems(1).at(0)), ItemRare::Normal);
}

TEST_F(OfferDrawTest, AFactorOfZeroSilencesARarity) {
    Data().PlusRarePercent(ItemRare::Normal, 0);
    auto script = ScopedRandomSources::Scripted({0.5f, 0.0f});  // 15 of 30: Rare
    EXPECT_EQ(RareOf(Game().GetTurn_RandomItems(1).at(0)), ItemRare::Rare);
}

TEST_F(OfferDrawTest, WhenEveryWeightIsZeroTheFirstRarityFillsTheOffer) {
    // Authored weights times factors of 0 (as a rarity treasure with an item not shown gives).
    content.Get().Balance.BalanceData.Stage_ItemRare_Gacha_Percent[0] = {
        {ItemRare::Epic, 0.0f}, {ItemRare::Rare, 10.0f}, {ItemRare::Unique, 0.0f}};
    Data().PlusRarePercent(ItemRare::Rare, 0);
    const std::vector<Item> offer = Game().GetTurn_RandomItems(3);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_TRUE(Distinct(offer));
    for (const Item item : offer) EXPECT_EQ(RareOf(item), ItemRare::Epic) << EnumName(item);
}

TEST_F(OfferDrawTest, TaxDrawUsesThePeriodJustEndedAndKeepsItsGuarantees) {
    BalanceData& balance = content.Get().Balance.BalanceData;
    balance.Tax_Gacha_Rare[0] = {ItemRare::Rare, ItemRare::Epic, ItemRare::Unique};
    balance.Tax_Gacha_Rare[1] = {ItemRare::Normal, ItemRare::Normal, ItemRare::Normal};
    Data().SpinCount = 10;  // the first tax turn: period 0 has just ended
    Data().PlusRarePercent(ItemRare::Rare, 3);
    Game().AddMustRareItem(ItemRare::Unique, 1);
    for (int redraw = 0; redraw < 3; ++redraw) {
        const std::vector<Item> offer = Game().GetTax_RandomItems(3);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(RareOf(offer[0]), ItemRare::Unique);
        EXPECT_EQ(RareOf(offer[1]), ItemRare::Rare);
        EXPECT_EQ(RareOf(offer[2]), ItemRare::Epic);
        EXPECT_TRUE(Distinct(offer));
        EXPECT_EQ(Game().MustRareItem.size(), 1u);
        EXPECT_TRUE(Data().MultipleRarePercet.empty());
    }
}

TEST_F(OfferDrawTest, TooFewDistinctItemsGiveAShorterOffer) {
    // Only two Normal items can be offered and Normal is the only rarity with weight.
    for (auto& [item, record] : content.Get().Items.ItemDatas) {
        record.GachaFlag = item == Item::Slime || item == Item::Key;
    }
    content.Get().Balance.BalanceData.Stage_ItemRare_Gacha_Percent[0] = {{ItemRare::Normal, 1.0f},
                                                                         {ItemRare::Rare, 0.0f}};
    Game().BuildDrawPools();
    const std::vector<Item> offer = Game().GetTurn_RandomItems(3);
    EXPECT_EQ(std::set<Item>(offer.begin(), offer.end()), (std::set<Item>{Item::Slime, Item::Key}));
    // A guaranteed rarity whose pool is empty leaves its position out.
    Game().AddMustRareItem(ItemRare::Epic, 1);
    EXPECT_EQ(Game().GetTurn_RandomItems(3).size(), 2u);
}

TEST_F(OfferDrawTest, OwnedItemsStayInThePools) {
    // Three items can be offered and the run owns all of them: they are the offer all the same.
    for (auto& [item, record] : content.Get().Items.ItemDatas) {
        record.GachaFlag = item == Item::Slime || item == Item::Key || item == Item::Pig;
    }
    Game().BuildDrawPools();
    for (const Item item : {Item::Slime, Item::Key, Item::Pig}) Game().AddItem(item, nullptr, false);
    const std::vector<Item> offer = Game().GetTurn_RandomItems(3);
    EXPECT_EQ(std::set<Item>(offer.begin(), offer.end()),
              (std::set<Item>{Item::Slime, Item::Key, Item::Pig}));
}

TEST_F(OfferDrawTest, MoreGuaranteesThanPositionsFillThemAllAndAreAllUsedUp) {
    Game().AddMustRareItem(ItemRare::Epic, 2);
    Game().AddMustRareItem(ItemRare::Rare, 2);
    const std::vector<Item> offer = Game().GetTurn_RandomItems(3);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(RareOf(offer[0]), ItemRare::Epic);
    EXPECT_EQ(RareOf(offer[1]), ItemRare::Epic);
    EXPECT_EQ(RareOf(offer[2]), ItemRare::Rare);
    EXPECT_TRUE(Game().MustRareItem.empty());
}

TEST_F(OfferDrawTest, TreasureOffersNeverHoldAnOwnedOrARepeatedTreasure) {
    // Weights per period as for items; owned treasures are taken out of their pools.
    for (int32_t t = 0; t <= 38; ++t) Game().AddTresaure(static_cast<Treasure>(t), false);  // 39 of 41 Normal
    for (int round = 0; round < 30; ++round) {
        const std::vector<Treasure> offer = Game().GetRandomTreasures(3);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_TRUE(Distinct(offer));
        for (const Treasure treasure : offer) EXPECT_EQ(Data().FindTreasure(treasure), nullptr);
    }
    // Of one rarity: only the two Normal treasures left, so two instead of three.
    const std::vector<Treasure> normals = Game().GetRandomTreasures(3, ItemRare::Normal);
    EXPECT_EQ(std::set<Treasure>(normals.begin(), normals.end()),
              (std::set<Treasure>{Treasure::Sleep_Anesthesia_Gun, Treasure::Machine_Parts}));
    for (const Treasure treasure : Game().GetRandomTreasures(2, ItemRare::Epic)) {
        EXPECT_EQ(RareOf(treasure), ItemRare::Epic);
    }
}

}  // namespace
