// A whole run of the real game, offscreen, played by the autoplayer from the title's start
// button: on a debt it can pay to the clear screen, on one it cannot to the game-over screen,
// and from either back to the title, and on into the next run. The content is the shipped one with the debt
// changed.

#include "DebtContent.h"
#include "FreshSaves.h"
#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "catalogue/ContentLoader.h"
#include "catalogue/JsonValue.h"
#include "controller/StageGameManager.h"
#include "presentation/MainScene.h"
#include "presentation/TaxPopup.h"
#include "presentation/UIManager.h"
#include "run/StageGameData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Plays from the title until the run has ended and the title is back; the tax screens seen.
std::set<TaxStep> PlayOneRun(const std::string& content) {
    StageGameManager::AccessGameData().Reset();
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 5;
    options.content = content;
    auto game = CreateGame(FreshSaves::With(options));
    AutoPlayer player(*game);
    std::set<TaxStep> seen;
    bool inRun = false;
    for (int frame = 0; frame < 6000; ++frame) {
        game->RunFrame();
        player.Tick();
        auto* main = dynamic_cast<MainScene*>(game->Scenes().Current());
        if (main && main->Ui() && main->Ui()->TaxPopup) {
            inRun = true;
            auto* tax = dynamic_cast<TaxPopup*>(main->Ui()->TaxPopup);
            if (tax && tax->IsOpen()) seen.insert(tax->Desk().Step());
        }
        if (inRun && game->Scenes().CurrentName() == "IntroScene") break;
    }
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");
    game.reset();
    return seen;
}

}  // namespace

TEST(WholeRunTest, ADebtThatCanBePaidEndsOnTheClearScreen) {
    const DebtContent content("clear", Json::array({1, 1}), Json::array({1, 2}));  // two spins, 3 gold
    const std::set<TaxStep> seen = PlayOneRun(content.Folder());
    EXPECT_TRUE(seen.count(TaxStep::Greeting));
    EXPECT_TRUE(seen.count(TaxStep::Due));
    EXPECT_TRUE(seen.count(TaxStep::Clear));
    EXPECT_FALSE(seen.count(TaxStep::Over));
    // The ended run starts afresh next time.
    EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 0);
    StageGameManager::AccessGameData().Reset();
}

TEST(WholeRunTest, ADebtThatCannotBePaidEndsOnTheGameOverScreen) {
    const DebtContent content("over", Json::array({1}), Json::array({100000}));
    const std::set<TaxStep> seen = PlayOneRun(content.Folder());
    EXPECT_TRUE(seen.count(TaxStep::Due));
    EXPECT_TRUE(seen.count(TaxStep::Over));
    EXPECT_FALSE(seen.count(TaxStep::Clear));
    EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 0);
    StageGameManager::AccessGameData().Reset();
}

TEST(WholeRunTest, TheAutoplayerGoesOnToTheNextRunPastWhatOpensOnTheTitle) {
    // Back on the title after the first run, the day's new quests open over it; the attract mode
    // must close them and start the next run rather than stand still.
    const DebtContent content("again", Json::array({1, 1}), Json::array({1, 2}));
    StageGameManager::AccessGameData().Reset();
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 5;
    options.content = content.Folder();
    auto game = CreateGame(FreshSaves::With(options));
    AutoPlayer player(*game);
    int runsEntered = 0;
    std::string last;
    for (int frame = 0; frame < 12000 && runsEntered < 2; ++frame) {
        game->RunFrame();
        player.Tick();
        const std::string scene = game->Scenes().CurrentName();
        if (scene == "MainScene" && last != "MainScene") ++runsEntered;
        last = scene;
    }
    EXPECT_EQ(runsEntered, 2);
    game.reset();
    StageGameManager::AccessGameData().Reset();
}
