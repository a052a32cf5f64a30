/*
 * Opens the job popup over the static run and profile data, and checks that choosing a job updates
 * the locks, the guides and the run about to start. A test prepares the data first, then calls
 * Open, SelectJob and a difficulty button in the order a player would. LoadMainScene is replaced
 * by a counter, so no scene is loaded.
 */
#include "presentation/SelectJobPopup.h"

#include <gtest/gtest.h>

#include "catalogue/JobData.h"
#include "controller/StageGameManager.h"
#include "presentation/YesNoPopup.h"
#include "run/StageGameData.h"
#include "support/TestContent.h"

namespace {

// Run and profile are static, so both are emptied before and after each test; otherwise clears or
// a chosen job would leak into the next one. The content is declared before the popup and so
// outlasts it.
class SelectJobPopupTest : public ::testing::Test {
protected:
    SelectJobPopupTest() : content(TestContent::Complete()) {
        StageGameManager::AccessGameData() = StageGameData();
        StageGameManager::AccessPlayerData() = PlayerData();
        popup.LoadMainScene = [this] { ++loads; };
    }
    ~SelectJobPopupTest() override {
        StageGameManager::AccessGameData() = StageGameData();
        StageGameManager::AccessPlayerData() = PlayerData();
    }

    // A difficulty is open when its lock object is hidden.
    bool NormalOpen() const { return !popup.LockNormalObj->IsActive(); }
    bool HardOpen() const { return !popup.LockHardObj->IsActive(); }

    TestContent content;
    SelectJobPopup popup;
    int loads = 0;
};

}  // namespace

TEST_F(SelectJobPopupTest, AFreshProfileShowsEveryJobAtLevelOneWithOnlyEasyOpen) {
    popup.Open();
    ASSERT_EQ(popup.JobBoxes.size(), 3u);
    for (const Job job : {Job::Adventurer, Job::Priest, Job::Magician}) {
        popup.SelectJob(job);
        const SelectJobBox& box = *popup.JobBoxes.at(job);
        EXPECT_TRUE(box.NameText->Text().ends_with(" Lv.1")) << box.NameText->Text();
        EXPECT_TRUE(box.SelectObj->IsActive());
        EXPECT_FALSE(NormalOpen()) << EnumName(job);
        EXPECT_FALSE(HardOpen()) << EnumName(job);
    }
    // Normal is locked for all three jobs, so its guide has had no occasion to open.
    EXPECT_FALSE(popup.NormalTuto->IsOpen());
}

TEST_F(SelectJobPopupTest, UnlocksFollowTheChosenJobsClearsAndEachGuideShowsOnce) {
    PlayerData& profile = StageGameManager::AccessPlayerData();
    // Only Priest gets the clear, which shows that the locks follow the chosen job and not the
    // profile as a whole.
    profile.StageClear(Job::Priest, StageDifficulty::Easy);
    popup.Open();

    popup.SelectJob(Job::Priest);
    EXPECT_TRUE(NormalOpen());
    EXPECT_FALSE(HardOpen());
    ASSERT_TRUE(popup.NormalTuto->IsOpen()) << "the first time Normal shows open";
    // Pressing the guide's button records it in the profile, and that flag keeps it shut when
    // Priest is chosen again below.
    popup.NormalTuto->btn->onClick.Invoke();
    EXPECT_TRUE(profile.NormalTutoFlag);

    popup.SelectJob(Job::Magician);
    EXPECT_FALSE(NormalOpen()) << "Magician has not cleared Easy";
    popup.SelectJob(Job::Priest);
    EXPECT_TRUE(NormalOpen());
    EXPECT_FALSE(popup.NormalTuto->IsOpen()) << "the guide was seen";

    // Normal cleared too: Hard opens, with its own guide; not while the Normal guide is first shown.
    profile.StageClear(Job::Priest, StageDifficulty::Normal);
    // Priest is chosen again so that the locks are read afresh after the new clear.
    popup.SelectJob(Job::Priest);
    EXPECT_TRUE(HardOpen());
    EXPECT_TRUE(popup.HardTuto->IsOpen());
}

TEST_F(SelectJobPopupTest, ADifficultyButtonWritesTheChoiceAndTheNextOpeningPreselectsIt) {
    StageGameManager::AccessGameData().SpinCount = 4;  // a waiting run is given up only now
    popup.Open();
    EXPECT_EQ(popup.NowChoiceJob, Job::Adventurer);
    popup.SelectJob(Job::Magician);
    // The button writes job and difficulty into a fresh run, so the SpinCount of 4 drops to 0. It
    // then closes the popup and asks for the scene once.
    popup.EasyBtn();
    const StageGameData& run = StageGameManager::AccessGameData();
    EXPECT_EQ(run.NowJob, Job::Magician);
    EXPECT_EQ(run.LastJob, Job::Magician);
    EXPECT_EQ(run.NowStageDifficulty, StageDifficulty::Easy);
    EXPECT_EQ(run.SpinCount, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(popup.IsOpen());

    // The choice is read back from the run data, so Magician replaces the Adventurer that was
    // preselected at first.
    popup.Open();
    EXPECT_EQ(popup.NowChoiceJob, Job::Magician);
    EXPECT_TRUE(popup.JobBoxes.at(Job::Magician)->SelectObj->IsActive());
    EXPECT_FALSE(popup.JobBoxes.at(Job::Adventurer)->SelectObj->IsActive());
}

TEST(SelectJobBoxTest, StartContentListsEachItemOnceWithItsCountAndTreasuresOnlyWhenThereAreAny) {
    JobData job;
    // The two Coins become one entry with X2, while the single Slime has no number. Each entry
    // ends in a space, the last one too.
    job.StartItems = {Item::Coin, Item::Coin, Item::Slime};
    EXPECT_EQ(SelectJobBox::StartContentText(job),
              "시작 아이템\n"
              "<link=Coin><sprite name=\"0_Coin\"></link> X2 "
              "<link=Slime><sprite name=\"2_Slime\"></link> ");
    // The treasure heading appears only now; with the list empty, the text above ended after the
    // items.
    job.StartTreasures = {Treasure::Xenaris};
    EXPECT_TRUE(SelectJobBox::StartContentText(job).ends_with(
        "\n시작 유물\n<link=Xenaris><sprite name=\"0_Xenaris\"></link> "));
}
