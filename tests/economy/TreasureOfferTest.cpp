/*
 * Checks a run's treasure offer from opening to closing: what it draws, what it stores in the
 * run's data and which popup follows. Each test drives one offer through Open, Take or Skip, then
 * reads the outcome from the game data, the recorded popups and the save counter. Open without
 * arguments draws the treasures, while Open with a list fixes them, so a test knows what each
 * index holds.
 */
#include "economy/TreasureOffer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "run/StageTreasureData.h"
#include "tests/support/SpinFixture.h"

namespace {

using Kind = HeadlessRunPopups::Kind;

class TreasureOfferTest : public SpinFixture {
protected:
    TreasureOfferTest() { Stop(); }
    TreasureOffer offer{Game()};
};

TEST_F(TreasureOfferTest, AnOpenOfferIsTheRunsSavedPhase) {
    const int32_t savesBefore = Views().saver.saves();
    offer.Open();
    ASSERT_EQ(offer.Treasures().size(), 3u);
    // A set drops duplicates, so a size of 3 proves that the three treasures differ.
    EXPECT_EQ(std::set<Treasure>(offer.Treasures().begin(), offer.Treasures().end()).size(), 3u);
    EXPECT_EQ(Data().State, GameState::SelectTreasure);
    EXPECT_EQ(Data().StateData.Select_Treasure, offer.Treasures());
    EXPECT_EQ(Views().saver.saves(), savesBefore + 1);
}

// Taking and skipping both close the offer and lead to the item offer; only taking acquires.
TEST_F(TreasureOfferTest, ClosingLeadsToTheItemOffer) {
    offer.Open({Treasure::Bandits, Treasure::Xenaris, Treasure::Guard_Head});
    const auto taken = offer.Take(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->treasure, Treasure::Xenaris);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Treasure_Add], 1);
    EXPECT_FALSE(offer.IsOpen());
    // The first Take closed the offer, so index 0 yields null although Bandits was a valid choice
    // before.
    EXPECT_EQ(offer.Take(0), nullptr);
    ASSERT_EQ(Views().popups.opened().size(), 1u);
    EXPECT_EQ(Views().popups.opened()[0].kind, Kind::SelectItem);
    EXPECT_EQ(Data().State, GameState::SelectItem);

    offer.Open({Treasure::Bandits});
    offer.Skip();
    // Still just the Xenaris taken above: Skip adds nothing.
    EXPECT_EQ(Data().HaveTreasures.size(), 1u);
    ASSERT_EQ(Views().popups.opened().size(), 2u);
    EXPECT_EQ(Views().popups.opened()[1].kind, Kind::SelectItem);
}

TEST_F(TreasureOfferTest, ATakenTreasureIsNeverOfferedAgainInTheRun) {
    std::set<Treasure> taken;
    for (int round = 0; round < 12; ++round) {
        offer.Open();
        for (const Treasure treasure : offer.Treasures()) EXPECT_EQ(taken.count(treasure), 0u) << round;
        ASSERT_FALSE(offer.Treasures().empty());
        // Only the front treasure counts as taken; the others may come back in a later round.
        taken.insert(offer.Treasures().front());
        offer.Take(0);
    }
    EXPECT_EQ(Data().HaveTreasures.size(), 12u);
}

// One rarity per period, so the box shows which period's weights were read: after paying
// instalment 2 of 5 (spin 20) period 2, after the final one (spin 70) period 4.
TEST_F(TreasureOfferTest, TheWeightsAreThoseOfThePeriodAfterThePayment) {
    Data().NowStageDifficulty = StageDifficulty::Hard;
    const ItemRare perPeriod[] = {ItemRare::Normal, ItemRare::Normal, ItemRare::Epic, ItemRare::Normal,
                                  ItemRare::Unique};
    auto& weights = content.Get().Balance.BalanceData.Stage_TreasureRare_Gacha_Percent;
    for (size_t p = 0; p < weights.size(); ++p) weights[p] = {{perPeriod[p], 1.0f}};
    const std::pair<int32_t, ItemRare> cases[] = {{20, ItemRare::Epic}, {70, ItemRare::Unique}};
    // Periods count from 0, so spin 20 must read perPeriod[2], Epic, and spin 70 perPeriod[4],
    // Unique. Periods 1 and 3 are Normal, so a lookup one period too early fails both cases.
    for (const auto& [spinCount, rare] : cases) {
        Data().SpinCount = spinCount;
        offer.Open();
        ASSERT_EQ(offer.Treasures().size(), 3u) << spinCount;
        for (const Treasure treasure : offer.Treasures()) {
            EXPECT_EQ(content.Get().Treasures.GetTreasureData(treasure).Rare, rare) << spinCount;
        }
    }
}

}  // namespace
