// The game as it starts: the title screen, the way into the run screen and back, and frames that
// come out the same every time.

#include "FreshSaves.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "presentation/GameQuitPopup.h"
#include "presentation/IntroScene.h"
#include "presentation/Intro_OptionPopup.h"
#include "presentation/OptionPopup.h"
#include "presentation/UIManager.h"
#include "rulecore/RandomSources.h"
#include "run/StageGameData.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

LaunchOptions Offscreen() {
    LaunchOptions options;
    options.offscreen = true;
    // Saves in a fresh folder, and the title's tutorial invitation not in the way.
    return FreshSaves::With(options);
}

std::vector<uint32_t> Pixels(engine::Application& app) {
    engine::SurfacePtr frame = app.GetMedia().GetRenderer().ReadPixels();
    std::vector<uint32_t> pixels(size_t(frame->w) * frame->h);
    for (int y = 0; y < frame->h; ++y)
        std::memcpy(&pixels[size_t(y) * frame->w],
                    static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch, size_t(frame->w) * 4);
    return pixels;
}

}  // namespace

TEST(GameScreensTest, TheSameFramesGiveTheSamePixels) {
    std::vector<uint32_t> runs[2];
    for (auto& pixels : runs) {
        auto game = CreateGame(FreshSaves::With(Offscreen()));
        game->Run(60);
        pixels = Pixels(*game);
    }
    ASSERT_EQ(runs[0].size(), size_t(540) * 960);
    EXPECT_TRUE(runs[0] == runs[1]) << "two runs of 60 frames drew different pixels";
    // And it is a picture, not an empty frame: many distinct colours.
    std::vector<uint32_t> colours = runs[0];
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000);
}

TEST(GameScreensTest, StartOpensTheRunScreenAndTheOptionsLeadBack) {
    StageGameManager::AccessGameData().Reset();
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->Run(60);
    ASSERT_EQ(game->Scenes().CurrentName(), "IntroScene");
    MaybeSave(*game, "intro.png");

    ASSERT_NE(game->Scenes().Current()->Root().Find("StartButton"), nullptr);
    StartNewRunFromTitle(*game);
    EXPECT_EQ(game->Scenes().CurrentName(), "MainScene");
    game->Run(10);

    // The greeting of a new run is open: the back key hands out the start money and shows the
    // first announcement, a second press closes that, and nothing else.
    engine::Node& root = game->Scenes().Current()->Root();
    SkipOpeningStory(*game, root);
    engine::Node* greeting = root.Find("Popups/TaxPopup");
    ASSERT_NE(greeting, nullptr);
    EXPECT_TRUE(greeting->IsActive());
    game->Inject({engine::InputEventType::Back, {}});
    game->RunFrame();
    EXPECT_TRUE(greeting->IsActive());
    EXPECT_EQ(StageGameManager::AccessGameData().GameMoney, 5);
    game->Inject({engine::InputEventType::Back, {}});
    game->RunFrame();
    EXPECT_FALSE(static_cast<PopupBase*>(greeting)->IsOpen());
    game->Run(10);  // its closing fade
    EXPECT_FALSE(greeting->IsActive());
    EXPECT_EQ(game->Scenes().CurrentName(), "MainScene");

    // The options' main menu returns to the title; the run stays for later.
    Click(*game, *root.Find("TopBar/OptionButton"));
    engine::Node* options = root.Find("Popups/OptionPopup");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->IsActive());
    Click(*game, dynamic_cast<OptionPopup*>(options)->MainMenuButton());
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");
}

TEST(GameScreensTest, TheSeedReachesTheRandomSources) {
    LaunchOptions options = Offscreen();
    options.seed = 12345;
    auto game = CreateGame(FreshSaves::With(options));
    EXPECT_EQ(RandomSources::LastSeed(), 12345u);
}

TEST(GameScreensTest, TheSpinButtonWaitsForARun) {
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->RunFrame();
    StartNewRunFromTitle(*game);
    game->RunFrame();
    engine::Node* spin = game->Scenes().Current()->Root().Find("SpinButton");
    ASSERT_NE(spin, nullptr);
    Click(*game, *spin);
    EXPECT_EQ(game->Scenes().CurrentName(), "MainScene");
}

TEST(GameScreensTest, TheTitleMusicFollowsTheMusicOption) {
    PlayerData& profile = StageGameManager::AccessPlayerData();
    const bool mutedBefore = profile.BGMMuteFlag;
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "music off" : "music on");
        profile.BGMMuteFlag = muted;
        auto game = CreateGame(FreshSaves::With(Offscreen()));
        game->RunFrame();
        ASSERT_EQ(game->Scenes().CurrentName(), "IntroScene");
        engine::Audio& audio = game->GetAudio();
        ASSERT_NE(audio.Clip("Intro"), nullptr);
        EXPECT_EQ(audio.Music().Current(), audio.Clip("Intro"));
        EXPECT_EQ(audio.Music().IsMuted(), muted);
    }
    profile.BGMMuteFlag = mutedBefore;
}

TEST(GameScreensTest, TheTitleStartsWithEnterAndAsksBeforeQuittingOnADoubleBack) {
    StageGameManager::AccessGameData().Reset();
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->Run(2);
    auto* intro = dynamic_cast<IntroScene*>(game->Scenes().Current());
    ASSERT_NE(intro, nullptr);
    const auto press = [&](engine::InputEventType key) {
        game->Inject({key, {}});
        game->RunFrame();
    };
    press(engine::InputEventType::Back);
    press(engine::InputEventType::Back);
    UIManager& ui = *intro->Ui();
    ASSERT_EQ(ui.OpenPopups.size(), 1u);
    EXPECT_EQ(ui.OpenPopups.back(), static_cast<PopupBase*>(ui.QuitPopup));
    press(engine::InputEventType::Confirm);  // a popup is open: Enter does not start a run
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");
    press(engine::InputEventType::Back);
    EXPECT_TRUE(ui.OpenPopups.empty());

    // The options of the title open from the gear and carry the speed.
    Click(*game, *intro->Root().Find("OptionButton"));
    ASSERT_TRUE(intro->Options()->IsOpen());
    EXPECT_NE(intro->Options()->Speed, nullptr);
    press(engine::InputEventType::Back);

    // Enter presses the start button: a new run begins in the job selection.
    press(engine::InputEventType::Confirm);
    engine::Node* jobs = intro->Root().Find("Popups/SelectJobPopup");
    ASSERT_NE(jobs, nullptr);
    ASSERT_TRUE(jobs->IsActive());
    game->Run(10);
    MaybeSave(*game, "select-job.png");
    Click(*game, *jobs->Find("Panel/EasyButton"));
    EXPECT_EQ(game->Scenes().CurrentName(), "MainScene");
    StageGameManager::AccessGameData().Reset();
}

TEST(GameScreensTest, ReturningToTheTitleOnANewDayDrawsTheDailyQuests) {
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->Run(5);
    PlayerData& profile = StageGameManager::AccessPlayerData();
    profile.PlayerQuestData = PlayerQuestData();
    profile.PlayCount = 0;
    game->Scenes().Load(IntroScene::kName);
    game->Run(5);
    EXPECT_TRUE(profile.PlayerQuestData.Quests.empty()) << "no run finished yet";

    profile.PlayCount = 1;  // a run was finished; the quests were last drawn long ago
    game->Scenes().Load(IntroScene::kName);
    game->Run(5);
    EXPECT_EQ(profile.PlayerQuestData.Quests.size(), 3u);
    EXPECT_NE(profile.PlayerQuestData.QuestTime, engine::LocalDateTime{});
    profile = PlayerData();
}
