/*
 * Checks what a finished run pays out, from the difficulty multiplier and level display up to a
 * whole payout through PlayHeadless. That call takes the run, the profile and the balance, returns
 * a report, and also changes the run and the profile, so the tests check all three. The quest
 * catalogue and the analytics service are process-wide, so two small guard objects install test
 * versions and undo that when they go out of scope. Both guards must exist before PlayHeadless is
 * called.
 */
#include "progression/RunResults.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/BalanceData.h"
#include "online/AnalysticManager.h"
#include "progression/PlayerData.h"
#include "progression/QuestManager.h"
#include "run/StageGameData.h"

namespace {

// A balance of 1 experience per counted action of each kind and five short levels.
BalanceData TestBalance() {
    BalanceData balance;
    for (ExperienceAct act :
         {ExperienceAct::Item_Add, ExperienceAct::Item_Remove, ExperienceAct::Treasure_Add,
          ExperienceAct::Spin, ExperienceAct::Tax, ExperienceAct::Clear}) {
        balance.Experience_Amount[act] = 1;
    }
    // With 100 per level, a level follows from the total by division: 245 experience is two full
    // levels plus 45, hence level 3.
    balance.NeedExp = {100, 100, 100, 100, 100};
    return balance;
}

// A quest catalogue of one spin quest paying `reward`, installed for the test.
class OneQuestCatalogue {
public:
    // The installed catalogue is saved in the initialiser list, before the body replaces it, so
    // the destructor can put it back even when a test leaves early through a failed ASSERT.
    OneQuestCatalogue(int32_t target, int32_t reward) : previous_(QuestManager::Installed()) {
        auto catalogue = std::make_shared<QuestManager>();
        QuestData record;
        record.Quest = Quest::Spin;
        record.PlusEXP = reward;
        auto rule = std::make_shared<QuestEvent_Spin>();
        rule->Count = target;
        record.QuestEventBase = rule;
        catalogue->QuestDatas[Quest::Spin] = record;
        QuestManager::Install(catalogue);
    }
    ~OneQuestCatalogue() { QuestManager::Install(previous_); }

private:
    std::shared_ptr<const QuestManager> previous_;
};

// Records the names of analytics events in the order they are sent. The service callback holds a
// pointer to this object, so the object must stay where it is until its destructor replaces the
// callback.
class SentEvents {
public:
    SentEvents() {
        AnalysticManager::SetService([this](std::string_view event, std::string_view, std::string_view) {
            // The name arrives as a view, so it is copied into a string that stays valid after the
            // call.
            events.emplace_back(event);
        });
    }
    // An empty service is installed before the events vector is destroyed, so no later event can
    // reach a dead object.
    ~SentEvents() { AnalysticManager::SetService({}); }
    std::vector<std::string> events;
};

}  // namespace

TEST(RunResultsBonusTest, AppliesToTheActionTotalOnlyAndTruncatesTheFloat) {
    struct Case {
        StageDifficulty difficulty;
        int32_t actions;
        int32_t quests;
        int32_t total;
    };
    // The quest amount shows where the multiplier applies: 100 x 1.25 + 30 is 155, while
    // multiplying the sum would give 162. The last row expects saturation at the largest int32_t
    // instead of a wrapped value.
    const Case cases[] = {
        {StageDifficulty::Normal, 100, 30, 155},
        {StageDifficulty::Hard, 100, 30, 180},
        {StageDifficulty::Easy, 100, 30, 130},
        {StageDifficulty::Normal, 7, 0, 8},  // 8.75 truncated
        {StageDifficulty::Hard, 2147483647, 0, 2147483647},
    };
    for (const Case& c : cases) {
        const int32_t bonus = RunResults::ApplyDifficultyBonus(c.difficulty, c.actions);
        // The sum is widened to 64 bits so that adding quests to a saturated bonus cannot
        // overflow.
        EXPECT_EQ(static_cast<int64_t>(bonus) + c.quests, c.total)
            << EnumName(c.difficulty) << " " << c.actions;
    }
    EXPECT_EQ(RunResults::BonusText(StageDifficulty::Normal), "노말 모드 경험치 보너스 X 1.25배");
    EXPECT_EQ(RunResults::BonusText(StageDifficulty::Hard), "하드 모드 경험치 보너스 X 1.5배");
    EXPECT_TRUE(RunResults::BonusText(StageDifficulty::Easy).empty());
}

TEST(RunResultsLevelViewTest, ShowsTheNextLevelAndMaxLevelAtTheTop) {
    const BalanceData balance = TestBalance();
    struct Case {
        int32_t experience;
        const char* now;
        const char* next;
        const char* exp;
        float fill;
    };
    // Experience is spent level by level: 350 uses up three levels and leaves 50 of 100, a fill of
    // 0.5. From 400 the top level is reached, so there is no next level and the bar stays full,
    // while the surplus still shows, as in 999 - 400 = 599.
    const Case cases[] = {
        {0, "Lv.1", "Lv.2", "0 / 100", 0.0f},
        {350, "Lv.4", "Max Level", "50 / 100", 0.5f},
        {400, "Max Level", "", "0 / 0", 1.0f},
        {999, "Max Level", "", "599 / 0", 1.0f},
    };
    for (const Case& c : cases) {
        const LevelView view = RunResults::GetLevelView(c.experience, balance);
        EXPECT_EQ(view.NowLevelText, c.now) << c.experience;
        EXPECT_EQ(view.NextLevelText, c.next) << c.experience;
        EXPECT_EQ(view.EXPText, c.exp) << c.experience;
        EXPECT_FLOAT_EQ(view.ExperienceFill, c.fill) << c.experience;
    }
}

TEST(RunResultsTest, AClearedNormalRunPaysLinesQuestsAndBonusThenClosesTheRun) {
    const BalanceData balance = TestBalance();
    OneQuestCatalogue quests(/*target=*/50, /*reward=*/30);
    SentEvents sent;
    StageGameData run;
    run.NowJob = Job::Priest;
    run.NowStageDifficulty = StageDifficulty::Normal;
    run.SpinCount = 12;
    run.LogData.SpinCount = 12;
    // The counts add up to 100 at one experience each. They are listed out of action order on
    // purpose of the line checks below, which expect Item_Add before Spin.
    run.ExperienceCount = {
        {ExperienceAct::Spin, 12}, {ExperienceAct::Item_Add, 80}, {ExperienceAct::Clear, 8}};
    PlayerData profile;
    profile.PlayCount = 4;
    profile.PlusEXP(Job::Priest, 90);
    // The quest starts at 45 of 50, so the 12 spins of this run would carry it to 57. The report
    // expects it to stop at the target of 50, pay 30 and leave the profile.
    profile.PlayerQuestData.Quests = {{Quest::Spin, 45, true}};

    const RunResultsReport report = RunResults::PlayHeadless(run, profile, balance);

    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(RunResults::LineText(report.lines[0]), "아이템 추가 보상 X 80 : +80exp")
        << "lines in action order";
    EXPECT_EQ(RunResults::LineText(report.lines[1]), "돌리기 횟수 보상 X 12 : +12exp");
    EXPECT_EQ(RunResults::LineText(report.lines[2]), "클리어 보상 X 8 : +8exp");
    ASSERT_EQ(report.quests.size(), 1u);
    EXPECT_EQ(report.quests[0].after, 50);
    EXPECT_EQ(report.questPayment.PlusEXP, 30);
    EXPECT_TRUE(profile.PlayerQuestData.Quests.empty());
    EXPECT_EQ(report.bonus, StageDifficulty::Normal);
    EXPECT_EQ(report.total, 155) << "100 x 1.25 + 30";
    EXPECT_EQ(report.experienceBefore, 90);
    EXPECT_EQ(report.experienceAfter, 245);
    EXPECT_EQ(report.levelBefore, 1);
    EXPECT_EQ(report.levelAfter, 3);
    EXPECT_TRUE(profile.Get_StageClearFlag(Job::Priest, StageDifficulty::Normal));
    EXPECT_FALSE(run.LoadGameFlag()) << "the run is over and cannot be resumed";
    EXPECT_EQ(profile.PlayCount, 5);
    // The event carries the play count from before the increment: 4 is sent, while the profile
    // ends at 5.
    EXPECT_EQ(sent.events, std::vector<std::string>{"PlayCount_4"});
}

TEST(RunResultsTest, AGivenUpRunStillPaysItsCountedActionsButNoClear) {
    const BalanceData balance = TestBalance();
    OneQuestCatalogue quests(50, 30);
    SentEvents sent;
    StageGameData run;
    run.NowJob = Job::Magician;
    run.NowStageDifficulty = StageDifficulty::Easy;
    // There is no Clear entry, which is what makes this a run without a clear. Five spins and one
    // tax still pay 6.
    run.ExperienceCount = {{ExperienceAct::Spin, 5}, {ExperienceAct::Tax, 1}};
    PlayerData profile;

    const RunResultsReport report = RunResults::PlayHeadless(run, profile, balance);

    EXPECT_FALSE(report.clear);
    EXPECT_FALSE(report.bonus.has_value());
    EXPECT_EQ(report.total, 6);
    EXPECT_EQ(profile.GetJobExperience(Job::Magician), 6);
    EXPECT_FALSE(profile.Get_StageClearFlag(Job::Magician, StageDifficulty::Easy));
    // A quest is installed in the catalogue, but the profile holds none, so none is reported.
    EXPECT_TRUE(report.quests.empty());
}
