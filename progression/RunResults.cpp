/*
 * Turns the actions a run has counted into job experience and into the texts that present it.
 * PlayHeadless drives the sequence: quests advance, the lines are built and summed, the sum is
 * scaled by difficulty, the quest payment is added, the job receives the result, and CloseRun
 * resets the run. Sums are formed in 64 bits and clamped to 32. Nothing is stored here; lasting
 * changes go to the run and the profile passed in.
 */
#include "progression/RunResults.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/BalanceData.h"
#include "online/AnalysticManager.h"
#include "progression/PlayerData.h"
#include "run/StageGameData.h"

namespace {

// The clamp has to come before the cast, which would otherwise drop the high bits: 3000000000
// becomes 2147483647 here instead of a negative number.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ExperienceLines walks this array and not the run's map, so an action left out here would get no
// line and pay nothing.
constexpr ExperienceAct kLineOrder[] = {
    ExperienceAct::Item_Add, ExperienceAct::Item_Remove, ExperienceAct::Treasure_Add,
    ExperienceAct::Spin,     ExperienceAct::Tax,         ExperienceAct::Clear,
};

}  // namespace

std::string_view RunResults::GetExperienceAct(ExperienceAct act) {
    switch (act) {
        case ExperienceAct::Item_Add:
            return "아이템 추가 보상";
        case ExperienceAct::Item_Remove:
            return "아이템 제거 보상";
        case ExperienceAct::Treasure_Add:
            return "유물 추가 보상";
        case ExperienceAct::Spin:
            return "돌리기 횟수 보상";
        case ExperienceAct::Tax:
            return "돈을 갚은 횟수 보상";
        case ExperienceAct::Clear:
            return "클리어 보상";
    }
    return {};
}

std::vector<ExperienceLine> RunResults::ExperienceLines(const StageGameData& run,
                                                        const BalanceData& balance) {
    std::vector<ExperienceLine> lines;
    for (const ExperienceAct act : kLineOrder) {
        const auto counted = run.ExperienceCount.find(act);
        // An action the run never counted gets no line. One that was counted but has no authored
        // amount still gets a line, worth 0.
        if (counted == run.ExperienceCount.end()) continue;
        const auto amount = balance.Experience_Amount.find(act);
        const int64_t perAction = amount == balance.Experience_Amount.end() ? 0 : amount->second;
        lines.push_back({act, counted->second, Saturate(perAction * counted->second)});
    }
    return lines;
}

std::string RunResults::LineText(const ExperienceLine& line) {
    return std::string(GetExperienceAct(line.act)) + " X " + std::to_string(line.count) + " : +" +
           std::to_string(line.exp) + "exp";
}

int32_t RunResults::ActionTotal(const std::vector<ExperienceLine>& lines) {
    int64_t total = 0;
    for (const ExperienceLine& line : lines) total += line.exp;
    return Saturate(total);
}

int32_t RunResults::ApplyDifficultyBonus(StageDifficulty difficulty, int32_t total) {
    float factor = 1.0f;
    if (difficulty == StageDifficulty::Normal) factor = 1.25f;
    if (difficulty == StageDifficulty::Hard) factor = 1.5f;
    // Returning early also keeps a large unscaled total exact: as a float, 16777217 would round to
    // 16777216.
    if (factor == 1.0f) return total;
    // On Normal 155 gives 193.75 and so 193; on Hard -3 gives -4.5 and so -4.
    const float scaled = std::trunc(static_cast<float>(total) * factor);
    // A float beyond the 32-bit range has no int value; the grant stops at the range's ends.
    if (scaled >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (scaled <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

std::string_view RunResults::BonusText(StageDifficulty difficulty) {
    if (difficulty == StageDifficulty::Normal) return "노말 모드 경험치 보너스 X 1.25배";
    if (difficulty == StageDifficulty::Hard) return "하드 모드 경험치 보너스 X 1.5배";
    return {};
}

std::string RunResults::QuestText(int32_t questExp) {
    return "퀘스트 클리어 보상: " + std::to_string(questExp) + "exp";
}

std::string RunResults::TotalText(int32_t total) {
    return "총 추가 경험치 : " + std::to_string(total) + "exp";
}

LevelView RunResults::GetLevelView(int32_t experience, const BalanceData& balance) {
    LevelView view;
    const int32_t level = PlayerData::GetLevel(balance, experience);
    const int32_t maxLevel = balance.GetMaxLevel();
    const int32_t within = PlayerData::GetNowRemainder(balance, experience);
    view.level = level;
    if (level < maxLevel) {
        view.NowLevelText = "Lv." + std::to_string(level);
        // With a maximum level of 10, level 8 shows "Lv.9" as the next level and level 9 shows
        // "Max Level".
        view.NextLevelText =
            level + 1 < maxLevel ? "Lv." + std::to_string(level + 1) : std::string(MaxLevelStr);
        view.ExperienceFill = PlayerData::GetExperiencePercent(balance, experience);
        view.EXPText =
            std::to_string(within) + " / " + std::to_string(PlayerData::GetNeedExperience(balance, level));
    } else {
        view.EXPText = std::to_string(within) + " / 0";
        view.ExperienceFill = 1.0f;
        view.NowLevelText = std::string(MaxLevelStr);
        view.NextLevelText.clear();
    }
    return view;
}

void RunResults::CloseRun(StageGameData& run, PlayerData& profile) {
    run.Reset();
    // The count is reported before it rises: a profile at 4 sends "PlayCount_4" and then holds 5.
    AnalysticManager::AnalysticStr("PlayCount_" + std::to_string(profile.PlayCount));
    profile.PlayCount =
        profile.PlayCount == std::numeric_limits<int32_t>::max() ? profile.PlayCount : profile.PlayCount + 1;
}

RunResultsReport RunResults::PlayHeadless(StageGameData& run, PlayerData& profile,
                                          const BalanceData& balance) {
    RunResultsReport report;
    // Job and difficulty are copied first because CloseRun resets the run, and the job is needed
    // once more after that for the closing totals.
    const Job job = run.NowJob;
    const StageDifficulty difficulty = run.NowStageDifficulty;
    report.clear = run.IsCleared();
    report.experienceBefore = profile.GetJobExperience(job);
    report.levelBefore = PlayerData::GetLevel(balance, report.experienceBefore);

    // The run's log has to be read before the reset, and the quests advance before PayQuests so
    // that this run's progress is in place when they are paid.
    report.quests = profile.PlayerQuestData.AdvanceQuests(run.LogData);
    report.lines = ExperienceLines(run, balance);
    int32_t total = ActionTotal(report.lines);
    if (report.clear) profile.StageClear(job, difficulty);
    report.questPayment = profile.PlayerQuestData.PayQuests();
    if (!BonusText(difficulty).empty()) report.bonus = difficulty;
    // Only the action total is scaled; quest experience joins afterwards. On Normal, 100 from
    // actions and 30 from quests give 125 + 30 = 155.
    total = ApplyDifficultyBonus(difficulty, total);
    total = Saturate(static_cast<int64_t>(total) + report.questPayment.PlusEXP);
    report.total = total;

    profile.PlusEXP(job, total);
    CloseRun(run, profile);
    report.experienceAfter = profile.GetJobExperience(job);
    report.levelAfter = PlayerData::GetLevel(balance, report.experienceAfter);
    return report;
}
