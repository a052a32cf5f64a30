// A run left in any phase comes back in that phase after the game is started again: the same
// offer (never a new draw) or the same instalment due, through the real title and run screens.
// Each test quits the game at the phase, forgets everything the process held, and starts anew
// on the same save folder.

#include "DebtContent.h"
#include "FreshSaves.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "persistence/DataSaveLoad.h"
#include "presentation/IntroManager.h"
#include "presentation/MainScene.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SelectTreasurePopup.h"
#include "presentation/TaxPopup.h"
#include "presentation/UIManager.h"
#include "run/StageGameData.h"
#include "run/StageGameDataJson.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Tax after every spin, a debt the start money pays: the first spin leads to an instalment due.
const DebtContent& EarlyTax() {
    // Built on the first call and kept until the process ends, so the game before the quit and the
    // one after it are started on the same content.
    static const DebtContent content("resume", Json::array({1, 1, 1}), Json::array({1, 1, 1}));
    return content;
}

// The shared path of the tests: Start brings the game up on the title, NewRunAndSpin plays into a
// phase, and QuitAndContinue must then bring that phase back. Whatever a test compares across the
// quit has to be copied out first, since the old game and its nodes are destroyed in between.
class ResumeTest : public FreshProcessTest {
protected:
    void Start(const std::string& content) {
        LaunchOptions options;
        options.offscreen = true;
        options.seed = 3;
        options.content = content;
        game = CreateGame(FreshSaves::With(options));
        game->RunFrame();
    }

    // Looks the path up afresh under the current scene's root. A reference from before a scene
    // change or a restart must not be used afterwards; call this again instead.
    engine::Node& Find(const char* path) {
        engine::Node* node = game->Scenes().Current()->Root().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }

    // Valid only while the run screen is current: on the title the cast yields null. Ui and Tax go
    // through here and share that condition.
    MainScene& Scene() { return *dynamic_cast<MainScene*>(game->Scenes().Current()); }
    UIManager& Ui() { return *Scene().Ui(); }
    TaxPopup& Tax() { return *dynamic_cast<TaxPopup*>(Ui().TaxPopup); }

    // Asks before each frame, so a condition that already holds costs no frame.
    bool RunUntil(const std::function<bool()>& reached, int limit = 3000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (reached()) return true;
            game->RunFrame();
        }
        // One more look after the last frame, whose effect would otherwise go unseen.
        return reached();
    }

    // From the title through the new run's greeting, then one spin.
    void NewRunAndSpin() {
        StartNewRunFromTitle(*game);
        game->RunFrame();
        AnswerTheGreeting(*game, game->Scenes().Current()->Root());
        // The first spin has to wait until the run accepts one; how many frames the greeting takes
        // to clear is left open.
        ASSERT_TRUE(RunUntil([this] { return Scene().CanSpin(); }));
        // Click runs a single frame, so the caller still has to wait for the phase the spin leads
        // to.
        Click(*game, Find("SpinButton"));
    }

    // Quits, forgets, starts again and continues from the title.
    void QuitAndContinue(const std::string& content) {
        // The order matters: the game ends while the process still holds its state, and only then
        // is that state dropped. The new start can therefore get the run from nowhere but the save
        // folder.
        game.reset();
        Forget();
        Start(content);
        // Asked before the continue button is pressed, so starting the game must have set the flag
        // by itself.
        EXPECT_TRUE(StageGameManager::AccessGameData().LoadGameFlag());
        ContinueRunFromTitle(*game);
        game->RunFrame();
        ASSERT_EQ(game->Scenes().CurrentName(), MainScene::kName);
    }

    // Names in box order, as the screen shows them. Inactive boxes are skipped: three boxes with
    // the last one inactive give two names. A template because item and treasure boxes are
    // different types.
    template <typename Popup>
    static std::vector<std::string> BoxNames(const std::vector<Popup*>& boxes) {
        std::vector<std::string> names;
        for (const Popup* box : boxes) {
            if (box->IsActive()) names.push_back(box->NameText->Text());
        }
        return names;
    }
};

}  // namespace

TEST_F(ResumeTest, TheItemOfferComesBackWithTheSameItems) {
    const std::string content = ContentLoader::DefaultFolder().string();
    Start(content);
    NewRunAndSpin();
    auto* offer = dynamic_cast<SelectItemPopup*>(Ui().SelectItemPopup);
    ASSERT_TRUE(RunUntil([&] { return offer->IsOpen(); }));
    // A copy, because the popup holding the offer is destroyed with the game.
    const std::vector<Item> offered = offer->Offer().Items();
    const std::vector<std::string> shown = BoxNames(offer->Boxes);
    // A snapshot of the whole run, taken while the offer is open, to hold against the resumed one.
    const nlohmann::json run = ToJson(StageGameManager::AccessGameData());
    // Saved the moment it opened, not only when the game closes.
    const StageGameData saved = OnDisk();
    EXPECT_EQ(saved.State, GameState::SelectItem);
    EXPECT_EQ(saved.StateData.Select_Item, offered);

    QuitAndContinue(content);
    auto* resumed = dynamic_cast<SelectItemPopup*>(Ui().SelectItemPopup);
    // No waiting here: the offer has to be open already after the few frames QuitAndContinue runs.
    ASSERT_TRUE(resumed->IsOpen());
    EXPECT_EQ(resumed->Offer().Items(), offered);
    EXPECT_EQ(BoxNames(resumed->Boxes), shown);
    // Catches a change to any field that ToJson writes, not only to the offer.
    EXPECT_EQ(ToJson(StageGameManager::AccessGameData()), run);

    // The offer goes on as before: taking an item ends it and the run is back between spins.
    const size_t owned = StageGameManager::AccessGameData().HaveItems.size();
    Click(*game, *resumed->Boxes[0]->btn);
    EXPECT_EQ(StageGameManager::AccessGameData().HaveItems.size(), owned + 1);
    EXPECT_EQ(OnDisk().State, GameState::Main);
}

TEST_F(ResumeTest, ADueInstalmentIsDueAgainAndCanBePaid) {
    Start(EarlyTax().Folder());
    NewRunAndSpin();
    ASSERT_TRUE(RunUntil([&] { return Tax().Desk().Step() == TaxStep::Due; }));
    // Noted while the instalment is still unpaid, to show later that neither quitting nor resuming
    // took money.
    const int32_t gold = StageGameManager::AccessGameData().GameMoney;
    EXPECT_EQ(OnDisk().State, GameState::PayTax);

    QuitAndContinue(EarlyTax().Folder());
    // Ten frames in place of the usual 3000: the instalment must come due from the resumed state,
    // with no further spin pressed.
    ASSERT_TRUE(RunUntil([&] { return Tax().Desk().Step() == TaxStep::Due; }, 10));
    EXPECT_EQ(StageGameManager::AccessGameData().GameMoney, gold);
    Click(*game, Find("Popups/TaxPopup/Panel/PrimaryButton"));
    auto* treasures = dynamic_cast<SelectTreasurePopup*>(Ui().SelectTreasurePopup);
    // The treasure offer follows a paid instalment, so its opening shows that the payment went
    // through.
    EXPECT_TRUE(RunUntil([&] { return treasures->IsOpen(); }));
}

TEST_F(ResumeTest, TheTreasureOfferComesBackWithTheSameTreasures) {
    Start(EarlyTax().Folder());
    NewRunAndSpin();
    ASSERT_TRUE(RunUntil([&] { return Tax().Desk().Step() == TaxStep::Due; }));
    // Paying is the way into this phase: the treasure offer opens only after the due instalment is
    // settled.
    Click(*game, Find("Popups/TaxPopup/Panel/PrimaryButton"));
    auto* offer = dynamic_cast<SelectTreasurePopup*>(Ui().SelectTreasurePopup);
    ASSERT_TRUE(RunUntil([&] { return offer->IsOpen(); }));
    const std::vector<Treasure> offered = offer->Offer().Treasures();
    // This popup keeps its boxes in three separate members, so they are gathered into a list for
    // BoxNames.
    const std::vector<SelectTreasurePopupBox*> boxes = {offer->Box_0, offer->Box_1, offer->Box_2};
    const std::vector<std::string> shown = BoxNames(boxes);
    // Two empty lists would compare equal below and prove nothing.
    ASSERT_FALSE(offered.empty());
    const StageGameData saved = OnDisk();
    EXPECT_EQ(saved.State, GameState::SelectTreasure);
    EXPECT_EQ(saved.StateData.Select_Treasure, offered);

    QuitAndContinue(EarlyTax().Folder());
    auto* resumed = dynamic_cast<SelectTreasurePopup*>(Ui().SelectTreasurePopup);
    ASSERT_TRUE(resumed->IsOpen());
    EXPECT_EQ(resumed->Offer().Treasures(), offered);
    // The vector type is spelled out because the compiler cannot deduce BoxNames' template
    // argument from a bare braced list.
    EXPECT_EQ(BoxNames(std::vector<SelectTreasurePopupBox*>{resumed->Box_0, resumed->Box_1, resumed->Box_2}),
              shown);
    // The instalment was paid before the quit and must not be asked for again.
    EXPECT_FALSE(Tax().Desk().IsOpen());
}

TEST_F(ResumeTest, TheProfileSurvivesARestart) {
    Start(ContentLoader::DefaultFolder().string());
    PlayerData& profile = StageGameManager::AccessPlayerData();
    profile.PlusEXP(Job::Priest, 42);
    profile.StageClear(Job::Priest, StageDifficulty::Normal);
    profile.PlayCount = 3;
    profile.ChangeBGMMuteFlag();  // saves the profile at once
    // The setters above changed the profile in memory; after this and Forget, the values below can
    // only come from disk.
    game.reset();
    Forget();
    Start(ContentLoader::DefaultFolder().string());
    EXPECT_TRUE(IntroManager::LoadPlayerDataFlag);
    const PlayerData& loaded = StageGameManager::AccessPlayerData();
    EXPECT_EQ(loaded.GetJobExperience(Job::Priest), 42);
    EXPECT_TRUE(loaded.Get_StageClearFlag(Job::Priest, StageDifficulty::Normal));
    EXPECT_EQ(loaded.PlayCount, 3);
    EXPECT_TRUE(loaded.BGMMuteFlag);
}

TEST_F(ResumeTest, TheGameWritesTheProfileWhenItEnds) {
    LaunchOptions options;
    options.offscreen = true;
    options.frames = 5;
    // RunGame covers the whole life of a game, here five frames, and returns the exit status. The
    // profile is looked for only after it has returned.
    ASSERT_EQ(RunGame(FreshSaves::With(options)), 0);
    PlayerData profile;
    std::string error;
    EXPECT_EQ(DataSaveLoad::LoadFile(profile, error), ZUR_FileIO::Func::LoadResult::Loaded) << error;
}
