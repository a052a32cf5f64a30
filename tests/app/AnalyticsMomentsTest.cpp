// When the real game reports its start and its runs' starts: once per process for the game,
// once per new run for the job and the difficulty (job first), never for a continued run.

#include "FreshSaves.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "online/AnalysticManager.h"
#include "presentation/IntroManager.h"
#include "presentation/IntroScene.h"
#include "presentation/MainScene.h"
#include "run/StageGameData.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AnalyticsMomentsTest, TheGameStartsOnceAndOnlyNewRunsReportTheirStart) {
    StageGameManager::AccessGameData().Reset();
    IntroManager::Initial = false;
    std::vector<std::string> events;
    const AnalysticManager::ScopedService recorded(
        [&](std::string_view event, std::string_view, std::string_view) { events.emplace_back(event); });
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 3;
    options = FreshSaves::With(options);
    StageGameManager::AccessPlayerData().TutorialFlag = false;  // a fresh profile
    const auto game = CreateGame(options);
    game->RunFrame();
    game->RunFrame();
    // A fresh profile has not played the tutorial: closing the sign-in invites to it.
    EXPECT_EQ(events, (std::vector<std::string>{"Start_Game", "Tutorial_Open"}));

    // Back to the title in the same process: no second start.
    game->Scenes().Load(IntroScene::kName);
    game->RunFrame();
    game->RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"Start_Game", "Tutorial_Open"}));

    StageGameManager::AccessGameData().LastJob = Job::Priest;
    StartNewRunFromTitle(*game);
    game->RunFrame();
    ASSERT_NE(dynamic_cast<MainScene*>(game->Scenes().Current()), nullptr);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Start_Game", "Tutorial_Open", "Priest_Start", "Start_Easy"}));

    // A run with spins behind it is continued, not started.
    StageGameManager::AccessGameData().SpinCount = 3;
    game->Scenes().Load(IntroScene::kName);
    game->RunFrame();
    game->Scenes().Load(MainScene::kName);
    game->RunFrame();
    game->RunFrame();
    ASSERT_NE(dynamic_cast<MainScene*>(game->Scenes().Current()), nullptr);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Start_Game", "Tutorial_Open", "Priest_Start", "Start_Easy"}));
    StageGameManager::AccessGameData().Reset();
}

}  // namespace
