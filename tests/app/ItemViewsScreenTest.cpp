// The item views and the tutorial in the real game, offscreen: a slot held until its panel stays,
// the inventory, two marked items removed through the removal list, and the tutorial played from
// the title to its end. With REELDEBT_SCREENSHOT_DIR set the frames go to docs/screens.

#include "tests/app/FreshSaves.h"
#include "app/Game.h"
#include "catalogue/GameContent.h"
#include "controller/StageGameManager.h"
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Gold.h"
#include "presentation/InvenPopup.h"
#include "presentation/MainScene.h"
#include "presentation/RemovePopup.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/SlotView.h"
#include "presentation/TutorialBase.h"
#include "presentation/TutorialScene.h"
#include "presentation/UIManager.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "slot/Slot.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

namespace {

LaunchOptions Offscreen() {
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 3;
    // Saves in a fresh folder, and the title's tutorial invitation not in the way.
    return FreshSaves::With(options);
}

StageGameData& TheRun() {
    return StageGameManager::AccessGameData();
}

// The title's start, then the greeting of the new run answered with the back key.
std::unique_ptr<engine::Application> GameInARun() {
    StageGameManager::AccessGameData().Reset();
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->Run(20);
    StartNewRunFromTitle(*game);
    game->Run(10);
    SkipOpeningStory(*game, game->Scenes().Current()->Root());
    for (int i = 0; i < 2; ++i) {
        game->Inject({engine::InputEventType::Back, {}});
        game->RunFrame();
    }
    game->Run(10);
    return game;
}

int Owned(Item item) {
    int n = 0;
    for (const auto& owned : TheRun().HaveItems) n += owned->item == item;
    return n;
}

}  // namespace

TEST(ItemViewsScreenTest, ASlotHeldASecondKeepsItsPanel) {
    auto game = GameInARun();
    auto* scene = dynamic_cast<MainScene*>(game->Scenes().Current());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->Ui()->OpenPopups.empty());
    const SlotView* held = nullptr;
    for (const SlotView* view : scene->AllSlotViews())
        if (view->Model().StageItem && view->IsActiveInTree() && view->Model().PositionY > -400 &&
            view->Model().PositionY < 400)
            held = view;
    ASSERT_NE(held, nullptr);
    game->Inject({engine::InputEventType::PointerDown, CentreOf(*held)});
    game->Run(70);
    ASSERT_EQ(ShowItemInfo::OpenPanels().size(), 1u);
    MaybeSave(*game, "item-info.png");
    game->Inject({engine::InputEventType::PointerUp, CentreOf(*held)});
    game->Run(2);
    EXPECT_EQ(ShowItemInfo::OpenPanels().size(), 1u);  // held long enough: it stays
    game->Inject({engine::InputEventType::Back, {}});
    game->RunFrame();
    EXPECT_TRUE(ShowItemInfo::OpenPanels().empty());
    EXPECT_TRUE(scene->Ui()->OpenPopups.empty());  // Escape closed the panel, nothing else

    Click(*game, *scene->Root().Find("Owned"));
    auto* inven = dynamic_cast<InvenPopup*>(scene->Root().Find("Popups/InvenPopup"));
    ASSERT_NE(inven, nullptr);
    EXPECT_TRUE(inven->IsOpen());
    EXPECT_EQ(inven->Boxes[0]->NameText->Text(), "아이템");
    game->Run(5);
    MaybeSave(*game, "inventory.png");
}

TEST(ItemViewsScreenTest, TwoMarkedItemsAreRemovedThroughTheRemovalList) {
    auto game = GameInARun();
    auto* scene = dynamic_cast<MainScene*>(game->Scenes().Current());
    ASSERT_NE(scene, nullptr);
    // A treasure that pays 3 gold for every item removed with a token (the shipped content has
    // none yet). The scene's slots keep pointing into the content they were shown with: it stays
    // alive here.
    const std::shared_ptr<const GameContent> shipped = GameContent::Installed();
    auto content = std::make_shared<GameContent>(*shipped);
    auto paying = std::make_shared<Treasure_SpinEvent_RemoveItem_Gold>();
    paying->Add_Gold = 3;
    content->Treasures.TreasureDatas[Treasure::Monster_Collect].SpinEvent = paying;
    GameContent::Install(content);
    TheRun().HaveTreasures.push_back(StageTreasureData::Create(Treasure::Monster_Collect, TheRun()));
    const int64_t gold = TheRun().GameMoney;
    // Three slimes more and two tokens: the remove button shows them.
    for (int i = 0; i < 3; ++i) TheRun().HaveItems.push_back(std::make_shared<StageItemData>(Item::Slime));
    const int slimes = Owned(Item::Slime);
    const size_t items = TheRun().HaveItems.size();
    TheRun().Remove_Item = 2;
    game->Run(2);
    engine::Node* button = scene->Root().Find("RemoveObj");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsActive());
    Click(*game, *button);
    auto* remove = dynamic_cast<RemovePopup*>(scene->Root().Find("Popups/RemovePopup"));
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->IsOpen());
    game->RunFrame();

    RemoveInvenBox* slimeBox = nullptr;
    for (size_t i = 0; i < remove->Boxes.size(); ++i)
        if (remove->BoxAt(i).ItemData && remove->BoxAt(i).ItemData->item == Item::Slime)
            slimeBox = &remove->BoxAt(i);
    ASSERT_NE(slimeBox, nullptr);
    for (int i = 0; i < 2; ++i) {
        Click(*game, *slimeBox);
        game->RunFrame();
    }
    EXPECT_EQ(slimeBox->ClickCount, 2);
    EXPECT_EQ(remove->GetLastRemoveCount(), 0);
    game->Run(3);
    MaybeSave(*game, "remove-popup.png");

    Click(*game, remove->RemoveButton());
    game->Run(120);  // the hook's gold is counted in on the counter
    EXPECT_EQ(Owned(Item::Slime), slimes - 2);
    EXPECT_EQ(TheRun().HaveItems.size(), items - 2);
    EXPECT_EQ(TheRun().Remove_Item, 0);
    EXPECT_EQ(TheRun().LogData.Game_RemoveItems[Item::RemoveItem], 2);
    EXPECT_EQ(TheRun().GameMoney, gold + 2 * 3);  // the removal hook, once per removed item
    EXPECT_TRUE(remove->IsOpen());
    game->Run(2);
    // No token left: the button is gone from the run screen once the list closes.
    remove->Close();
    game->Run(2);
    EXPECT_FALSE(button->IsActive());
    game.reset();
    GameContent::Install(shipped);
}

TEST(ItemViewsScreenTest, TheTutorialPlaysToItsEndAndLeavesTheRunAsItWas) {
    // The title's first start loads the profile and the run from their files; what the test
    // sets comes after it.
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->Run(20);
    PlayerData& profile = StageGameManager::AccessPlayerData();
    const bool before = profile.TutorialFlag;
    profile.TutorialFlag = false;
    TheRun().Reset();
    TheRun().GameMoney = 7;

    Click(*game, *game->Scenes().Current()->Root().Find("TutorialButton"));
    ASSERT_EQ(game->Scenes().CurrentName(), "TutorialScene");
    bool sawSpin = false;
    int offerShown = -1;
    // A player who reads everything: every 12 frames a tap on the text, or the step's button when
    // it has one.
    for (int frame = 0; frame < 6000; ++frame) {
        game->RunFrame();
        engine::Scene* scene = game->Scenes().Current();
        if (!scene || scene->Name() != "TutorialScene") break;
        auto* tutorial = dynamic_cast<TutorialScene*>(scene);
        ASSERT_NE(tutorial, nullptr);
        auto* spin = dynamic_cast<TutorialWaitBase*>(scene->Root().Find("Pages/Page2"));
        ASSERT_NE(spin, nullptr);
        // The reels have stopped with the key beside the box, which shake before they pay.
        if (!sawSpin && spin->IsActive() && spin->Spinning() && spin->KeySlot() &&
            spin->KeySlot()->StageItem && spin->BoxSlot() && spin->BoxSlot()->StageItem &&
            !tutorial->Reels()[2].spin) {
            sawSpin = true;
            EXPECT_EQ(spin->KeySlot()->StageItem->item, Item::Key);
            EXPECT_EQ(spin->BoxSlot()->StageItem->item, Item::Wood_Box);
            MaybeSave(*game, "tutorial-spin.png");
        }
        if (spin->IsActive() && !spin->Spinning() && spin->index == 1) {
            EXPECT_EQ(TheRun().GameMoney, 10);  // the tutorial's own run got the box's gold
        }
        engine::Node* offer = scene->Root().Find("Pages/Page3");
        if (offerShown < 0 && offer && offer->IsActive()) offerShown = frame;
        if (offerShown >= 0 && frame == offerShown + 300) MaybeSave(*game, "tutorial-offer.png");
        if (frame % 12 != 11) continue;

        // Taps land on the text panel, away from the pictures (a press there explains them).
        const engine::Vec2 onText{270, 900};
        bool tap = false;
        engine::Node* target = nullptr;
        for (const auto& page : scene->Root().Find("Pages")->Children()) {
            if (!page->IsActive()) continue;
            for (const auto& step : page->Children()) {
                if (!step->IsActive()) continue;
                if (auto* button = dynamic_cast<TutorialButtonIndex*>(step.get())) target = button->button;
                if (dynamic_cast<TutorialClickIndex*>(step.get())) tap = true;
            }
        }
        // The offer page's explanation is read to its end before moving on.
        if (offer && offer->IsActive() && frame < offerShown + 310) continue;
        if (target) {
            Click(*game, *target);
        } else if (tap) {
            game->Inject({engine::InputEventType::PointerDown, onText});
            game->Inject({engine::InputEventType::PointerUp, onText});
        }
    }
    const bool sawOffer = offerShown >= 0;
    EXPECT_TRUE(sawSpin);
    EXPECT_TRUE(sawOffer);
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");
    EXPECT_TRUE(profile.TutorialFlag);
    EXPECT_EQ(TheRun().GameMoney, 7);  // the player's run is back, untouched
    profile.TutorialFlag = before;
}

TEST(ItemViewsScreenTest, LeavingTheTutorialEarlyKeepsItOffered) {
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->Run(20);
    PlayerData& profile = StageGameManager::AccessPlayerData();
    const bool before = profile.TutorialFlag;
    profile.TutorialFlag = false;
    Click(*game, *game->Scenes().Current()->Root().Find("TutorialButton"));
    ASSERT_EQ(game->Scenes().CurrentName(), "TutorialScene");
    game->Run(30);
    Click(*game, *game->Scenes().Current()->Root().Find("TopBar/LeaveButton"));
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");
    EXPECT_FALSE(profile.TutorialFlag);
    profile.TutorialFlag = before;
}
