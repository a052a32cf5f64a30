/*
 * Checks the tax schedule and the level table of BalanceData through its query methods. Schedule()
 * fills in the turn list and the instalments for Normal alone, so Hard plays the difficulty that
 * has no schedule. The turn list holds gaps between tax turns, while the number of instalments
 * decides which tax turn is the last. The level test fills NeedExp directly and needs no schedule.
 */
#include "catalogue/BalanceData.h"

#include <gtest/gtest.h>

namespace {

// Indexing DifficultyData creates the Normal entry, even for an empty instalment list; no entry is
// made for another difficulty.
BalanceData Schedule(std::vector<int32_t> turns, std::vector<int32_t> normalInstalments) {
    BalanceData balance;
    balance.Stage_Turn_List = std::move(turns);
    balance.DifficultyData[StageDifficulty::Normal].Stage_Tax_GoldList = std::move(normalInstalments);
    return balance;
}

}  // namespace

TEST(BalanceData, TaxGoldBeyondTheScheduleIsTheLastInstalment) {
    const BalanceData balance = Schedule({}, {100, 200, 300});
    // The turn is clamped at both ends: 3 and 99 give the last instalment, 300, and -1 gives the
    // first, 100.
    const struct {
        int32_t turn;
        int32_t gold;
    } cases[] = {{0, 100}, {1, 200}, {2, 300}, {3, 300}, {99, 300}, {-1, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(balance.GetTaxGold(StageDifficulty::Normal, c.turn), c.gold) << c.turn;
    EXPECT_EQ(balance.GetStageCount(StageDifficulty::Normal), 3);
    EXPECT_EQ(balance.DifficultyData.at(StageDifficulty::Normal).GetStageCount(), 3);
    // A difficulty without a schedule charges nothing rather than reading past an empty list.
    EXPECT_EQ(balance.GetTaxGold(StageDifficulty::Hard, 0), 0);
    EXPECT_EQ(balance.GetStageCount(StageDifficulty::Hard), 0);
}

TEST(BalanceData, TaxTurnsAreRunningSumsAndTheScheduleEndsAtItsLastInstalment) {
    const BalanceData balance = Schedule({10, 10, 15}, {100, 200});  // two instalments
    EXPECT_EQ(balance.GetTaxTurn(0), 10);
    EXPECT_EQ(balance.GetTaxTurn(1), 20);
    EXPECT_EQ(balance.GetTaxTurn(2), 35);

    // Gaps 10, 10, 15 put tax turns at 10, 20 and 35, and two instalments make 20 the last. At
    // spin 20 two turns have passed, but the period stays at index 1, the last instalment; the
    // distance still follows the list, 35 - 20 = 15, and is 0 from 35 on.
    const struct {
        int32_t spin;
        bool taxTurn;
        bool last;
        int32_t period;
        int32_t toNext;
    } cases[] = {
        {0, false, false, 0, 10}, {9, false, false, 0, 1}, {10, true, false, 1, 10},
        {19, false, false, 1, 1}, {20, true, true, 1, 15}, {21, false, true, 1, 14},
        {35, true, true, 1, 0},   {40, false, true, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(balance.IsTaxTurn(c.spin), c.taxTurn)
            << c.spin;  // 35 is a tax turn of the list, never reached
        EXPECT_EQ(balance.IsLastTaxTurn(StageDifficulty::Normal, c.spin), c.last) << c.spin;
        EXPECT_EQ(balance.GetTaxPeriod(StageDifficulty::Normal, c.spin), c.period) << c.spin;
        EXPECT_EQ(balance.GetSpinsToNextTaxTurn(c.spin), c.toNext) << c.spin;
    }
}

TEST(BalanceData, TaxPeriodIsCappedByTheListAndByTheInstalments) {
    const BalanceData balance = Schedule({10, 10, 15}, {1, 2, 3, 4, 5});  // more instalments than periods
    EXPECT_EQ(balance.GetTaxPeriod(StageDifficulty::Normal, 20), 2);
    EXPECT_EQ(balance.GetTaxPeriod(StageDifficulty::Normal, 100), 2);  // past the list: its last index
    EXPECT_EQ(balance.GetTaxPeriod(StageDifficulty::Hard, 20), 0);     // no schedule: period 0
}

TEST(BalanceData, LevelFromExperience) {
    BalanceData balance;
    balance.NeedExp = {10, 20};
    EXPECT_EQ(balance.GetMaxLevel(), 2);
    // Needs add up: level 2 starts at 10, and the next threshold, 10 + 20 = 30, changes nothing
    // because the table's size caps the level at 2.
    const struct {
        int32_t experience;
        int32_t level;
    } cases[] = {{0, 1}, {5, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 2}, {1000, 2}};
    for (const auto& c : cases) EXPECT_EQ(balance.GetLevel(c.experience), c.level) << c.experience;

    balance.NeedExp = {0, 20};  // experience 0 is level 1 even when the first level needs nothing
    EXPECT_EQ(balance.GetLevel(0), 1);
    balance.NeedExp.clear();  // an empty table still has level 1
    EXPECT_EQ(balance.GetLevel(50), 1);
}
