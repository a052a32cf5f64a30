#pragma once
// Every number that tunes a run: tax schedules, tax periods, offer weights, experience.
// Defaults are those of a record that was never edited; the authored record overrides them.

#include <cstdint>
#include <map>
#include <vector>

#include "catalogue/RareWeights.h"
#include "catalogue/StageDifficultyData.h"
#include "rulecore/Enums.h"

struct BalanceData {
    std::map<StageDifficulty, StageDifficultyData> DifficultyData;
    int32_t AdsRemoveItemGap = 12;
    int32_t AdsSpinItemCount = 12;
    int32_t ShowAdsSpinCount = 4;
    std::vector<int32_t> Stage_Turn_List;  // spins of each tax period, shared by all difficulties
    std::vector<RareWeights> Stage_ItemRare_Gacha_Percent;      // per tax period
    std::vector<RareWeights> Stage_TreasureRare_Gacha_Percent;  // per tax period
    std::vector<std::vector<ItemRare>> Tax_Gacha_Rare;          // per tax period: one rarity per box
    RareWeights Random_Rare_Percent;
    std::map<ExperienceAct, int32_t> Experience_Amount;
    std::vector<int32_t> NeedExp;  // experience to complete each level, level 1 first

    // Instalment `turn` of the difficulty; a turn beyond the schedule is charged the last one.
    // 0 for a difficulty without a schedule (a content error the check reports).
    int32_t GetTaxGold(StageDifficulty difficulty, int32_t turn) const;
    int32_t GetMaxLevel() const { return static_cast<int32_t>(NeedExp.size()); }

    // The number of instalments of the difficulty (0 without a schedule).
    int32_t GetStageCount(StageDifficulty difficulty) const;

    // Tax turn i: the spin count after which the instalment of period i falls due, the running
    // sum of Stage_Turn_List up to and including entry i. 0 for i < 0; the whole sum past the end.
    int32_t GetTaxTurn(int32_t index) const;
    // Whether `spinCount` equals one of the running sums (over the whole list, whatever the
    // difficulty: a difficulty's run ends before its later entries are reached).
    bool IsTaxTurn(int32_t spinCount) const;
    // Whether `spinCount` has reached the difficulty's last tax turn.
    bool IsLastTaxTurn(StageDifficulty difficulty, int32_t spinCount) const;
    // The tax period in which `spinCount` lies: the smallest i whose running sum exceeds it (the
    // last index when none does), clamped to the difficulty's last instalment.
    int32_t GetTaxPeriod(StageDifficulty difficulty, int32_t spinCount) const;
    // Spins from `spinCount` to the next tax turn; 0 once the whole list has been played.
    int32_t GetSpinsToNextTaxTurn(int32_t spinCount) const;

    // The job level of an experience total: 1 plus the number of leading NeedExp entries whose
    // running sum is at most `experience`, capped at the maximum level.
    int32_t GetLevel(int32_t experience) const;
};
