#pragma once
// The rules of a run's results: the experience lines of the counted actions, the quest rewards,
// the difficulty bonus, the grant to the job and the closing of the run. The results popup plays
// them one step at a time with its typing and bar animations; the headless runs (scenario runner,
// simulator) call PlayHeadless, which takes the same steps in the same order at once.
//
// The results always follow the ending story, whether the run was cleared, lost or given up:
// every action the run counted pays, and only a cleared run has a Clear entry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rulecore/Enums.h"
#include "progression/PlayerQuestData.h"

struct BalanceData;
class PlayerData;
class StageGameData;

// One line of the results: an action the run counted.
struct ExperienceLine {
    ExperienceAct act = ExperienceAct::Item_Add;
    int32_t count = 0;
    int32_t exp = 0;
};

// What the level view shows for an experience total of the run's job.
struct LevelView {
    int32_t level = 1;
    std::string NowLevelText;
    std::string NextLevelText;
    std::string EXPText;
    float ExperienceFill = 0.0f;
};

// Everything the results did, in the order they did it (what the headless runs report).
struct RunResultsReport {
    bool clear = false;
    std::vector<ExperienceLine> lines;
    std::vector<QuestProgress> quests;     // the quests the run advanced
    QuestPayment questPayment;             // the quests paid and removed
    std::optional<StageDifficulty> bonus;  // Normal or Hard when the action total got a bonus
    int32_t total = 0;                     // granted to the job
    int32_t experienceBefore = 0;
    int32_t experienceAfter = 0;
    int32_t levelBefore = 1;
    int32_t levelAfter = 1;
};

class RunResults {
public:
    static constexpr std::string_view MaxLevelStr = "Max Level";

    // The name of an action in the results ("아이템 추가 보상", ...); empty for another value.
    static std::string_view GetExperienceAct(ExperienceAct act);

    // The run's counted actions in the order of the lines, each with its experience.
    static std::vector<ExperienceLine> ExperienceLines(const StageGameData& run, const BalanceData& balance);
    // "아이템 추가 보상 X 3 : +3exp".
    static std::string LineText(const ExperienceLine& line);
    // The sum of the lines' experience (stops at the top of the 32-bit range).
    static int32_t ActionTotal(const std::vector<ExperienceLine>& lines);

    // The action total after the difficulty's bonus: x 1.25 on Normal and x 1.5 on Hard, computed
    // as a 32-bit float and truncated toward 0; unchanged on Easy.
    static int32_t ApplyDifficultyBonus(StageDifficulty difficulty, int32_t total);
    // The bonus line of a difficulty; empty (and not shown) on Easy.
    static std::string_view BonusText(StageDifficulty difficulty);
    static std::string QuestText(int32_t questExp);  // "퀘스트 클리어 보상: 30exp"
    static std::string TotalText(int32_t total);     // "총 추가 경험치 : 155exp"

    static LevelView GetLevelView(int32_t experience, const BalanceData& balance);

    // The end of the results: the run is reset (it can no longer be resumed), "PlayCount_" with
    // the number of finished runs so far is reported, and that number rises. Saving the run and
    // the profile is the caller's next step.
    static void CloseRun(StageGameData& run, PlayerData& profile);

    // Every step of the results at once, as the popup would take them (the caller saves after).
    static RunResultsReport PlayHeadless(StageGameData& run, PlayerData& profile, const BalanceData& balance);
};
