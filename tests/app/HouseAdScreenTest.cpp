// The house ad card in the real game, offscreen: the run screen's remove button asks for an ad,
// the card counts down over the run, and only a card watched to its end gives the token.

#include "FreshSaves.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "engine/ui/Label.h"
#include "presentation/HouseAdCard.h"
#include "presentation/IntroManager.h"
#include "presentation/MainScene.h"
#include "presentation/NoAdsPopup.h"
#include "presentation/UIManager.h"
#include "run/StageGameData.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFramesPerSecond = 60;  // offscreen frames are exactly 1/60 s

class HouseAdScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        StageGameManager::AccessGameData().Reset();
        // A fresh process as far as the title is concerned: it starts the ads again.
        IntroManager::Initial = false;
        LaunchOptions options;
        options.offscreen = true;
        options.seed = 5;
        game = CreateGame(FreshSaves::With(options));
        game->RunFrame();
        StartNewRunFromTitle(*game);
        game->RunFrame();
        scene = dynamic_cast<MainScene*>(game->Scenes().Current());
        ASSERT_NE(scene, nullptr);
        AnswerTheGreeting(*game, scene->Root());
        game->RunFrame();
        card = game->Scenes().Persistent().FindInTree<HouseAdCard>();
        ASSERT_NE(card, nullptr);

        // No token, and enough spins since the last ad: the remove button offers one.
        StageGameData& run = StageGameManager::AccessGameData();
        run.Remove_Item = 0;
        run.AdsRemoveItemCount = 12;
        game->RunFrame();
        remove = scene->Root().Find("RemoveObj");
        ASSERT_TRUE(remove && remove->IsActive());
        Click(*game, *remove);
        ASSERT_TRUE(card->IsOpen());
    }
    void TearDown() override {
        game.reset();
        StageGameManager::AccessGameData().Reset();
    }

    void RunSeconds(float seconds) {
        for (int frame = 0; frame < int(seconds * kFramesPerSecond); ++frame) game->RunFrame();
    }
    std::string Countdown() const { return card->CountdownText().Text(); }
    const StageGameData& Run() const { return StageGameManager::AccessGameData(); }

    std::unique_ptr<engine::Application> game;
    MainScene* scene = nullptr;
    HouseAdCard* card = nullptr;
    engine::Node* remove = nullptr;
};

TEST_F(HouseAdScreenTest, ACardWatchedToItsEndGivesTheRemovalToken) {
    EXPECT_EQ(Countdown(), "보상까지 5초");
    RunSeconds(2.5f);
    EXPECT_EQ(Countdown(), "보상까지 3초");
    MaybeSave(*game, "house-ad-card.png");
    // Neither a press on the game behind the card nor the confirm key reaches it.
    Click(*game, *scene->Root().Find("SpinButton"));
    game->Inject({engine::InputEventType::Confirm, {}});
    game->RunFrame();
    EXPECT_FALSE(scene->Game()->SlotMachine.GetNowSpinFlag());

    RunSeconds(2.6f);
    EXPECT_EQ(Countdown(), HouseAdCard::kRewardedStr);
    MaybeSave(*game, "house-ad-card-rewarded.png");
    EXPECT_EQ(Run().Remove_Item, 1);  // handed over while the card still shows
    EXPECT_EQ(Run().AdsRemoveItemCount, 0);
    Click(*game, card->CloseButton());
    EXPECT_FALSE(card->IsOpen());
    EXPECT_EQ(Run().Remove_Item, 1);
    // The button now shows the token instead of the advertisement badge.
    game->RunFrame();
    EXPECT_TRUE(remove->Find("Remove_Ads_Off")->IsActive());
    EXPECT_FALSE(UIManager::Instance()->NoAdsPopup->IsOpen());
}

TEST_F(HouseAdScreenTest, ACardClosedEarlyGivesNothingAndTheNextAdIsReady) {
    RunSeconds(4.0f);
    EXPECT_EQ(Countdown(), "보상까지 1초");
    Click(*game, card->CloseButton());
    EXPECT_FALSE(card->IsOpen());
    RunSeconds(2.0f);
    EXPECT_EQ(Run().Remove_Item, 0);
    EXPECT_EQ(Run().AdsRemoveItemCount, 12);
    EXPECT_FALSE(UIManager::Instance()->NoAdsPopup->IsOpen());

    // The back key closes a card like its button; then a third request is watched to the end.
    Click(*game, *remove);
    ASSERT_TRUE(card->IsOpen());
    game->Inject({engine::InputEventType::Back, {}});
    game->RunFrame();
    EXPECT_FALSE(card->IsOpen());
    Click(*game, *remove);
    ASSERT_TRUE(card->IsOpen());
    RunSeconds(5.1f);
    Click(*game, card->CloseButton());
    EXPECT_EQ(Run().Remove_Item, 1);
}

}  // namespace
