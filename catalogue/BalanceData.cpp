/*
 * Answers schedule and level questions by walking running sums over Stage_Turn_List and NeedExp.
 * Nothing is cached, so a changed table shows at the next call. The turn list is shared by all
 * difficulties; a difficulty matters only through its own instalment list, whose length cuts the
 * shared list short.
 */
#include "catalogue/BalanceData.h"

#include <algorithm>

int32_t BalanceData::GetTaxGold(StageDifficulty difficulty, int32_t turn) const {
    const auto found = DifficultyData.find(difficulty);
    if (found == DifficultyData.end() || found->second.Stage_Tax_GoldList.empty()) return 0;
    const std::vector<int32_t>& golds = found->second.Stage_Tax_GoldList;
    const int32_t last = static_cast<int32_t>(golds.size()) - 1;
    // The empty check above keeps last at 0 or more, which std::clamp needs. With three
    // instalments, turn -1 is charged entry 0 and turn 7 entry 2.
    return golds[static_cast<size_t>(std::clamp(turn, 0, last))];
}

int32_t BalanceData::GetStageCount(StageDifficulty difficulty) const {
    const auto found = DifficultyData.find(difficulty);
    return found != DifficultyData.end() ? found->second.GetStageCount() : 0;
}

int32_t BalanceData::GetTaxTurn(int32_t index) const {
    int32_t sum = 0;
    for (int32_t i = 0; i <= index && i < static_cast<int32_t>(Stage_Turn_List.size()); ++i) {
        sum += Stage_Turn_List[static_cast<size_t>(i)];
    }
    return sum;
}

bool BalanceData::IsTaxTurn(int32_t spinCount) const {
    int32_t sum = 0;
    for (const int32_t turns : Stage_Turn_List) {
        sum += turns;
        if (sum == spinCount) return true;
    }
    return false;
}

bool BalanceData::IsLastTaxTurn(StageDifficulty difficulty, int32_t spinCount) const {
    return spinCount >= GetTaxTurn(GetStageCount(difficulty) - 1);
}

int32_t BalanceData::GetTaxPeriod(StageDifficulty difficulty, int32_t spinCount) const {
    const int32_t listSize = static_cast<int32_t>(Stage_Turn_List.size());
    int32_t period = std::max(listSize - 1, 0);
    int32_t sum = 0;
    for (int32_t i = 0; i < listSize; ++i) {
        sum += Stage_Turn_List[static_cast<size_t>(i)];
        // The comparison is strict, so a spin count equal to a tax turn already belongs to the
        // next period: with turns {5, 6}, count 4 gives period 0 and count 5 gives period 1.
        if (sum > spinCount) {
            period = i;
            break;
        }
    }
    const int32_t lastInstalment = std::max(GetStageCount(difficulty) - 1, 0);
    return std::min(period, lastInstalment);
}

int32_t BalanceData::GetSpinsToNextTaxTurn(int32_t spinCount) const {
    int32_t sum = 0;
    for (const int32_t turns : Stage_Turn_List) {
        sum += turns;
        if (sum > spinCount) return sum - spinCount;
    }
    return 0;
}

int32_t BalanceData::GetLevel(int32_t experience) const {
    if (experience == 0) return 1;
    int32_t level = 1;
    int32_t sum = 0;
    for (const int32_t need : NeedExp) {
        sum += need;
        // With NeedExp {10, 20}, an experience of 10 gives level 2, and 30 counts up to 3 but is
        // capped at 2.
        if (sum > experience) break;
        ++level;
    }
    // With an empty table a level of 1 is still the only sensible answer; the content check
    // reports the empty table.
    return std::max(1, std::min(level, GetMaxLevel()));
}
