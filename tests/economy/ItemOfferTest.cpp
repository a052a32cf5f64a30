/*
 * Checks the offer of items that follows a spin: opening, taking, skipping and redrawing it, and
 * earning the token that a redraw costs. The offer keeps its list in two places, its own Items()
 * and the saved Select_Item of the run, and the tests compare them after steps that change the
 * list. Open() without arguments draws the items, while Open() with a list shows exactly that
 * list. Tokens and the spins counted since the last advertisement are kept in the run data, not in
 * the offer.
 */
#include "economy/ItemOffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "run/StageItemData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"
#include "tests/support/WatchedAds.h"

namespace {

class ItemOfferTest : public SpinFixture {
protected:
    ItemOfferTest() { Stop(); }
    // Works on the fixture's game manager, which the base class has already built when this member
    // is initialised.
    ItemOffer offer{Game()};
};

TEST_F(ItemOfferTest, AnOpenOfferIsTheRunsSavedPhase) {
    // Taken as a starting value, so that only the one save made by Open() is measured.
    const int32_t savesBefore = Views().saver.saves();
    offer.Open();
    ASSERT_EQ(offer.Items().size(), 3u);
    EXPECT_TRUE(offer.IsOpen());
    EXPECT_EQ(Data().State, GameState::SelectItem);
    // The saved list must match the shown one, otherwise a resumed run would reopen a different
    // offer.
    EXPECT_EQ(Data().StateData.Select_Item, offer.Items());
    EXPECT_EQ(Views().saver.saves(), savesBefore + 1);
}

TEST_F(ItemOfferTest, TakingAddsTheItemAndEndsThePhase) {
    offer.Open({Item::Pig, Item::Wood});
    // The index counts from 0, so 1 takes the wood. The return value is the slot it landed on.
    const Slot* landed = offer.Take(1);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->StageItem->item, Item::Wood);
    EXPECT_EQ(Data().HaveItems.size(), 1u);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Add], 1);
    EXPECT_EQ(Data().State, GameState::Main);
    EXPECT_TRUE(Data().StateData.Select_Item.empty());
    EXPECT_FALSE(offer.IsOpen());
    // Nothing more can be taken from a closed offer.
    EXPECT_EQ(offer.Take(0), nullptr);
    EXPECT_EQ(Data().HaveItems.size(), 1u);
}

TEST_F(ItemOfferTest, SkippingLeavesTheOfferSavedForAResumedRun) {
    offer.Open({Item::Pig, Item::Wood, Item::Key});
    // Closes the popup only. Unlike Take(), it changes neither the phase nor the saved items.
    offer.Skip();
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_TRUE(Data().HaveItems.empty());
    EXPECT_EQ(Data().State, GameState::SelectItem);
    EXPECT_EQ(Data().StateData.Select_Item, (std::vector<Item>{Item::Pig, Item::Wood, Item::Key}));
}

TEST_F(ItemOfferTest, ARedrawSpendsASpinToken) {
    offer.Open({Item::Pig});
    // Without a token, and with too few spins for an advertisement, the redraw is refused and the
    // list stays as it was.
    EXPECT_FALSE(offer.Redraw());
    EXPECT_EQ(offer.Items(), (std::vector<Item>{Item::Pig}));
    Data().Spin_Item = 1;
    EXPECT_TRUE(offer.Redraw());
    EXPECT_EQ(Data().Spin_Item, 0);
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::SpinItem], 1);
    // The redraw fills the offer to its full size of 3, even though it was opened with a single
    // item.
    EXPECT_EQ(offer.Items().size(), 3u);
    EXPECT_EQ(Data().StateData.Select_Item, offer.Items());
}

TEST_F(ItemOfferTest, TheRedrawAreaShowsTokensOrAnAdvertisementOnceEnoughSpinsHavePassed) {
    using Area = ItemOffer::RedrawArea;
    const int32_t needed = content.Get().Balance.BalanceData.AdsSpinItemCount;
    // One spin short of the limit, so that the single spin below reaches it exactly.
    Data().AdsSpinItemCount = needed - 1;
    EXPECT_EQ(offer.GetRedrawArea(), Area::Hidden);
    EXPECT_FALSE(offer.Redraw());  // no token and too few spins: nothing happens
    ASSERT_TRUE(Spin());           // the spin's offer is answered by the headless popup
    EXPECT_EQ(Data().AdsSpinItemCount, needed);
    EXPECT_EQ(offer.GetRedrawArea(), Area::Advertisement);
    // Tokens take precedence: the area shows them while the advertisement is available and also
    // after its counter is set back to 0.
    Data().Spin_Item = 2;
    EXPECT_EQ(offer.GetRedrawArea(), Area::Tokens);
    Data().AdsSpinItemCount = 0;
    EXPECT_EQ(offer.GetRedrawArea(), Area::Tokens);
}

TEST_F(ItemOfferTest, AWatchedAdvertisementGivesOneTokenAndDoesNotRedraw) {
    Data().AdsSpinItemCount = content.Get().Balance.BalanceData.AdsSpinItemCount;
    offer.Open({Item::Pig, Item::Wood, Item::Key});
    ASSERT_TRUE(ItemOffer::CanEarnSpinToken());
    // Stands in for the watched advertisement: it adds one token and sets the counter to 0, which
    // also closes the way to a second token.
    ItemOffer::RewardSpinToken();
    EXPECT_EQ(Data().Spin_Item, 1);
    EXPECT_EQ(Data().AdsSpinItemCount, 0);
    EXPECT_FALSE(ItemOffer::CanEarnSpinToken());
    EXPECT_EQ(offer.Items(), (std::vector<Item>{Item::Pig, Item::Wood, Item::Key}));
    EXPECT_EQ(Data().StateData.Select_Item, offer.Items());
    EXPECT_EQ(offer.GetRedrawArea(), ItemOffer::RedrawArea::Tokens);
    EXPECT_TRUE(offer.Redraw());
    EXPECT_EQ(Data().Spin_Item, 0);
}

TEST_F(ItemOfferTest, ATreasureThatAddsItemsShrinksTheOfferToTwo) {
    content.Get().Treasures.TreasureDatas[Treasure::Trader].SpinEvent =
        std::make_shared<TreasureSpinEvent_Test>(TreasureSpinEvent::Item_Choice_Remove_Add_Item);
    // Still 3, because changing the treasure's record has no effect on the offer until the run
    // owns that treasure.
    EXPECT_EQ(offer.OfferSize(), 3);
    Game().AddTresaure(Treasure::Trader, false);
    EXPECT_EQ(offer.OfferSize(), 2);
    offer.Open();
    EXPECT_EQ(offer.Items().size(), 2u);
}

TEST_F(ItemOfferTest, OnATaxTurnTheOfferAndEveryRedrawHaveThePeriodsFixedRarities) {
    // Entry 0 belongs to the first period, which ends at the 10 spins set below. The order of the
    // rarities is the order of the places in the offer.
    content.Get().Balance.BalanceData.Tax_Gacha_Rare[0] = {ItemRare::Unique, ItemRare::Epic, ItemRare::Rare};
    Data().SpinCount = 10;
    Data().Spin_Item = 2;
    offer.Open();
    const ItemManager& items = content.Get().Items;
    // Three checks for two tokens: the first opening and both redraws. The condition inside stops
    // a third redraw, for which no token is left.
    for (int redraw = 0; redraw <= 2; ++redraw) {
        ASSERT_EQ(offer.Items().size(), 3u);
        EXPECT_EQ(items.GetItemData(offer.Items()[0]).Rare, ItemRare::Unique);
        EXPECT_EQ(items.GetItemData(offer.Items()[1]).Rare, ItemRare::Epic);
        EXPECT_EQ(items.GetItemData(offer.Items()[2]).Rare, ItemRare::Rare);
        if (redraw < 2) {
            ASSERT_TRUE(offer.Redraw());
        }
    }
    EXPECT_EQ(Data().Spin_Item, 0);
}

TEST_F(ItemOfferTest, WithoutATokenTheRedrawButtonAsksForAnAdvertisement) {
    using Result = ItemOffer::SpinBtnResult;
    offer.Open({Item::Pig, Item::Wood});
    // One below the limit of 12, so neither a redraw nor an advertisement is possible.
    Data().AdsSpinItemCount = 11;
    EXPECT_EQ(offer.SpinBtn(), Result::Nothing);

    Data().AdsSpinItemCount = 12;
    EXPECT_EQ(offer.SpinBtn(), Result::NoAds);  // no advertising at all; nothing changes
    EXPECT_EQ(Data().Spin_Item, 0);
    EXPECT_EQ(Data().AdsSpinItemCount, 12);

    // Advertising is available only from here on, which is why the press above was answered with
    // NoAds.
    WatchedAds ads;
    EXPECT_EQ(offer.SpinBtn(), Result::AdRequested);
    EXPECT_EQ(Data().Spin_Item, 0);  // the reward comes with the next frame
    ads.Frame();
    // Exactly one token, and no redraw by itself.
    EXPECT_EQ(Data().Spin_Item, 1);
    EXPECT_EQ(Data().AdsSpinItemCount, 0);
    EXPECT_EQ(ItemOffer::SpinText(), "<size=70%><sprite name=\"10000_SpinItem\"></size> 1");
    EXPECT_EQ(offer.Items(), (std::vector<Item>{Item::Pig, Item::Wood}));
    // The same button redraws once a token is there, so earning and spending take two presses.
    EXPECT_EQ(offer.SpinBtn(), Result::Redrawn);
    EXPECT_EQ(Data().Spin_Item, 0);
}

}  // namespace
