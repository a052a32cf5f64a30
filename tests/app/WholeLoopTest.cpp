// The game's whole loop twice in a row in one process, through the real screens offscreen on
// fresh saves: title → start → job → difficulty → opening story → greeting → a spin and an item
// → giving up in the options → failure story → results → main menu → title (and the day's quests
// it shows on the first return). The second time the job selection has the first run's job
// chosen already (and its story, seen once, stays away), and after each run the profile on disk
// counts one more finished run.

#include "FreshSaves.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "persistence/DataSaveLoad.h"
#include "presentation/EndStoryPopup.h"
#include "presentation/IntroManager.h"
#include "presentation/IntroScene.h"
#include "presentation/MainScene.h"
#include "presentation/OptionPopup.h"
#include "presentation/ResultPopup.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SelectJobPopup.h"
#include "presentation/UIManager.h"
#include "presentation/YesNoPopup.h"
#include "run/StageGameData.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class WholeLoopTest : public FreshProcessTest {
protected:
    bool RunUntil(const std::function<bool()>& reached, int limit = 3000) {
        for (int frame = 0; frame < limit && !reached(); ++frame) game->RunFrame();
        return reached();
    }

    engine::Node& Find(const std::string& path) {
        engine::Node* node = game->Scenes().Current()->Root().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    template <typename T>
    T& FindAs(const std::string& path) {
        T* node = dynamic_cast<T*>(&Find(path));
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }

    // From the title's start button to the run screen, a Magician's run on Easy; `firstTime`: the
    // first run of the process, whose job has to be picked (the fresh profile's last job is another).
    void StartRun(bool firstTime) {
        ASSERT_EQ(game->Scenes().CurrentName(), IntroScene::kName);
        Click(*game, Find("StartButton"));
        // The last run ended: nothing is waiting, the job selection opens at once.
        EXPECT_FALSE(FindAs<PopupBase>("Popups/LoadGamePopup").IsOpen());
        auto& jobs = FindAs<SelectJobPopup>("Popups/SelectJobPopup");
        ASSERT_TRUE(jobs.IsOpen());
        if (firstTime) {
            EXPECT_NE(jobs.NowChoiceJob, Job::Magician);
            Click(*game, *jobs.JobBoxes.at(Job::Magician)->image);
        } else {
            // The job of the first run is chosen already.
            EXPECT_EQ(jobs.NowChoiceJob, Job::Magician);
            EXPECT_TRUE(jobs.JobBoxes.at(Job::Magician)->SelectObj->IsActive());
            EXPECT_FALSE(jobs.JobBoxes.at(Job::Adventurer)->SelectObj->IsActive());
        }
        ASSERT_EQ(jobs.NowChoiceJob, Job::Magician);
        Click(*game, *jobs.Find("Panel/EasyButton"));
        game->RunFrame();
        ASSERT_EQ(game->Scenes().CurrentName(), MainScene::kName);
        EXPECT_EQ(StageGameManager::AccessGameData().NowJob, Job::Magician);
        EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 0);
    }

    // The opening story (when it shows), the greeting, one spin and its item.
    void PlayASpin(bool storyExpected) {
        game->Run(10);
        engine::Node* story = game->Scenes().Current()->Root().Find("Popups/StoryPopup");
        EXPECT_EQ(story && story->IsActive(), storyExpected);
        AnswerTheGreeting(*game, game->Scenes().Current()->Root());
        auto& scene = *dynamic_cast<MainScene*>(game->Scenes().Current());
        ASSERT_TRUE(RunUntil([&] { return scene.CanSpin(); }));
        Click(*game, Find("SpinButton"));
        auto* offer = dynamic_cast<SelectItemPopup*>(scene.Ui()->SelectItemPopup);
        ASSERT_TRUE(RunUntil([&] { return offer->IsOpen() && !offer->InTransition(); }));
        Click(*game, *offer->Boxes[0]->btn);
        ASSERT_TRUE(RunUntil([&] { return scene.CanSpin(); }));
        EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 1);
    }

    // Giving up in the options, the failure story, the results, and the main menu; `firstTime`:
    // the first finished run of the profile, after which the title shows the day's new quests.
    void GiveUpAndReturn(bool firstTime) {
        Click(*game, Find("TopBar/OptionButton"));
        auto& options = FindAs<OptionPopup>("Popups/OptionPopup");
        ASSERT_TRUE(options.IsOpen());
        Click(*game, options.GameQuitButton());
        ASSERT_TRUE(options.QuitPopup->IsOpen());
        Click(*game, *options.QuitPopup->btn);
        game->RunFrame();
        auto& ending = FindAs<EndStoryPopup>("Popups/EndStoryPopup");
        ASSERT_TRUE(ending.IsOpen());
        EXPECT_FALSE(ending.ClearFlag);
        Click(*game, *ending.Find("SkipButton"));
        auto& results = FindAs<ResultPopup>("Popups/ResultPopup");
        ASSERT_TRUE(RunUntil([&] { return results.GoFlag; }));
        EXPECT_GT(results.GrantedTotal(), 0) << "the spin and the item count towards experience";
        Click(*game, *results.MainMenuBtn);
        game->RunFrame();
        ASSERT_EQ(game->Scenes().CurrentName(), IntroScene::kName);
        game->Run(5);
        // The first finished run draws the day's quests, which the title shows on its return
        // (read, then closed with the back key); later returns that day have none new.
        auto& title = *dynamic_cast<IntroScene*>(game->Scenes().Current());
        auto& quests = FindAs<PopupBase>("Popups/QuestPopup");
        EXPECT_EQ(quests.IsOpen(), firstTime);
        if (quests.IsOpen()) {
            game->Inject({engine::InputEventType::Back, {}});
            game->Run(10);
        }
        EXPECT_TRUE(title.Ui()->OpenPopups.empty());
    }
};

}  // namespace

TEST_F(WholeLoopTest, TwoRunsFromTheTitleBackToTheTitle) {
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 9;
    game = CreateGame(FreshSaves::With(options));
    game->Run(2);
    ASSERT_EQ(game->Scenes().CurrentName(), IntroScene::kName);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // A helper's failed ASSERT ends only the helper: stop the loop there.
        StartRun(run == 1);
        if (HasFatalFailure()) return;
        PlayASpin(run == 1);
        if (HasFatalFailure()) return;
        const int32_t experience = StageGameManager::AccessPlayerData().GetJobExperience(Job::Magician);
        GiveUpAndReturn(run == 1);
        if (HasFatalFailure()) return;

        const PlayerData profile = ProfileOnDisk();
        EXPECT_EQ(profile.PlayCount, run);
        EXPECT_GT(profile.GetJobExperience(Job::Magician), experience);
        EXPECT_FALSE(profile.Get_StageClearFlag(Job::Magician, StageDifficulty::Easy));
        // The finished run is over on disk too: the title offers nothing to continue.
        const StageGameData saved = OnDisk();
        EXPECT_EQ(saved.SpinCount, 0);
        EXPECT_EQ(saved.LastJob, Job::Magician);
    }
}
