// The title through the real game offscreen: the start button with and without a waiting run (a
// run saved with spins behind it is offered to be continued or replaced, a run with none goes
// straight to the job selection, and a new game given up in the job selection keeps the waiting
// run: only a chosen difficulty replaces it), and the authored demonstration playing.

#include "FreshSaves.h"
#include "app/Game.h"
#include "catalogue/ContentLoader.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"
#include "controller/StageGameManager.h"
#include "persistence/DataManager.h"
#include "persistence/DataSaveLoad.h"
#include "presentation/IntroAnimationManager.h"
#include "presentation/IntroManager.h"
#include "presentation/IntroScene.h"
#include "presentation/LoadGamePopup.h"
#include "presentation/MainScene.h"
#include "presentation/PopupBase.h"
#include "presentation/UIManager.h"
#include "run/StageGameData.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TitleScreenTest : public FreshProcessTest {
protected:
    void Start() {
        LaunchOptions options;
        options.offscreen = true;
        options.seed = 7;
        game = CreateGame(FreshSaves::With(options));
        game->Run(2);
    }

    // A game started on a save folder whose run, a Priest's on Normal, has `spins` spins behind it.
    void StartWithSavedRun(int spins) {
        Start();
        StageGameData& run = StageGameManager::AccessGameData();
        run.NowJob = run.LastJob = Job::Priest;
        run.NowStageDifficulty = StageDifficulty::Normal;
        run.SpinCount = spins;
        run.GameMoney = 17;
        DataManager::SaveLocalGameData();
        game.reset();
        Forget();
        Start();
        ASSERT_EQ(StageGameManager::AccessGameData().SpinCount, spins) << "the run read back from disk";
    }

    IntroScene& Title() { return *dynamic_cast<IntroScene*>(game->Scenes().Current()); }
    PopupBase& Popup(const char* name) {
        auto* popup = dynamic_cast<PopupBase*>(Title().Root().Find(std::string("Popups/") + name));
        EXPECT_NE(popup, nullptr) << name;
        return *popup;
    }
    PopupBase& Waiting() { return Popup("LoadGamePopup"); }
    PopupBase& Jobs() { return Popup("SelectJobPopup"); }

    void Press(engine::InputEventType key) {
        game->Inject({key, {}});
        game->RunFrame();
    }
};

}  // namespace

TEST_F(TitleScreenTest, StartOffersTheWaitingRunOnlyWhenItHasSpins) {
    struct Case {
        int spins;
        bool offered;
    };
    for (const Case c : {Case{3, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE("spin count " + std::to_string(c.spins));
        FreshSaves::Empty();
        StartWithSavedRun(c.spins);
        Click(*game, *Title().Root().Find("StartButton"));
        EXPECT_EQ(Waiting().IsOpen(), c.offered);
        EXPECT_EQ(Jobs().IsOpen(), !c.offered);
        if (c.offered) {
            game->Run(10);  // its opening fade
            MaybeSave(*game, "load-game.png");
            EXPECT_EQ(Title().Ui()->OpenPopups.back(), &Waiting());
            EXPECT_EQ(LoadGamePopup::Summary(StageGameManager::AccessGameData()),
                      "사제 · 노말 · " + std::to_string(c.spins) + "턴 진행");
        }
        game.reset();
        Forget();
    }
}

TEST_F(TitleScreenTest, ContinuingOpensTheSavedRun) {
    StartWithSavedRun(3);
    ContinueRunFromTitle(*game);
    game->RunFrame();
    ASSERT_EQ(game->Scenes().CurrentName(), MainScene::kName);
    const StageGameData& run = StageGameManager::AccessGameData();
    EXPECT_EQ(run.SpinCount, 3);
    EXPECT_EQ(run.NowJob, Job::Priest);
    EXPECT_EQ(run.NowStageDifficulty, StageDifficulty::Normal);
    EXPECT_EQ(run.GameMoney, 17);
}

TEST_F(TitleScreenTest, ANewGameGivenUpInTheJobSelectionKeepsTheWaitingRun) {
    StartWithSavedRun(3);
    Click(*game, *Title().Root().Find("StartButton"));
    Click(*game, *Waiting().Find("Panel/NewGameButton"));
    EXPECT_FALSE(Waiting().IsOpen());
    ASSERT_TRUE(Jobs().IsOpen());
    EXPECT_EQ(Title().Ui()->OpenPopups, (std::vector<PopupBase*>{&Jobs()}));

    // Back out of the job selection: the run is still there, in memory and on disk, and the
    // start button offers it again.
    Press(engine::InputEventType::Back);
    EXPECT_FALSE(Jobs().IsOpen());
    EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 3);
    EXPECT_EQ(OnDisk().SpinCount, 3);
    Click(*game, *Title().Root().Find("StartButton"));
    EXPECT_TRUE(Waiting().IsOpen());

    // A difficulty chosen is what replaces it: a new run of the chosen job, no spins yet.
    Click(*game, *Waiting().Find("Panel/NewGameButton"));
    Click(*game, *Jobs().Find("Panel/EasyButton"));
    ASSERT_EQ(game->Scenes().CurrentName(), MainScene::kName);
    const StageGameData& run = StageGameManager::AccessGameData();
    EXPECT_EQ(run.SpinCount, 0);
    EXPECT_EQ(run.NowJob, Job::Priest);  // preselected: the job of the waiting run
    EXPECT_EQ(run.NowStageDifficulty, StageDifficulty::Easy);
}

TEST_F(TitleScreenTest, KeysOpenAndCloseTheContinueOrNewChoice) {
    StartWithSavedRun(2);
    Press(engine::InputEventType::Confirm);  // Enter on the title presses start
    ASSERT_TRUE(Waiting().IsOpen());
    Press(engine::InputEventType::Confirm);  // a popup is open: Enter starts nothing more
    EXPECT_EQ(Title().Ui()->OpenPopups, (std::vector<PopupBase*>{&Waiting()}));
    Press(engine::InputEventType::Back);  // Escape closes it and only it
    EXPECT_FALSE(Waiting().IsOpen());
    EXPECT_TRUE(Title().Ui()->OpenPopups.empty());
    EXPECT_EQ(game->Scenes().CurrentName(), IntroScene::kName);
    EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 2);

    // Its close button does the same.
    Press(engine::InputEventType::Confirm);
    ASSERT_TRUE(Waiting().IsOpen());
    Click(*game, *Waiting().Find("Panel/Close"));
    EXPECT_FALSE(Waiting().IsOpen());
    EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 2);
}

TEST_F(TitleScreenTest, TheTitlePlaysTheAuthoredDemonstration) {
    Start();
    IntroAnimationManager& demo = *Title().Demonstration();
    // The shipped file's first pictures, in the title's slots.
    std::vector<ContentError> problems;
    const IntroAnimationScript script = IntroAnimationScript::Read(ContentLoader::DefaultFolder(), problems);
    ASSERT_TRUE(problems.empty());
    const auto picture = [](Item item) { return ItemManager::Instance().GetItemData(item).Image.text; };
    for (size_t slot = 0; slot < IntroAnimationScript::kSlotCount; ++slot) {
        const std::string expected =
            script.First_ShowItms[slot] != Item::Null
                ? picture(script.First_ShowItms[slot])
                : TreasureManager::Instance().GetTreasureData(script.First_ShowTreasures[slot]).Image.text;
        EXPECT_EQ(demo.IntroImages[slot]->SpriteName(), expected) << "slot " << slot;
    }
    // Two steps later (offscreen frames are 1/60 s), their slots show their new pictures.
    for (int frame = 0; frame < 600 && demo.StepsTaken() < 2; ++frame) game->RunFrame();
    ASSERT_EQ(demo.StepsTaken(), 2);
    for (const IntroAnimationData& step : {script.AnimationDatas[0], script.AnimationDatas[1]}) {
        if (step.SelfChangeItem != Item::Null) {
            EXPECT_EQ(demo.IntroImages[step.SelftIndex]->SpriteName(), picture(step.SelfChangeItem));
        }
        if (step.TargetChangeItem != Item::Null) {
            EXPECT_EQ(demo.IntroImages[step.TargetIndex]->SpriteName(), picture(step.TargetChangeItem));
        }
    }
    game->Run(20);  // into the next shake's rest
    MaybeSave(*game, "title.png");
}
