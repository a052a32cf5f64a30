// The run screen of the real game, offscreen: the reels drawn where the rules move them, spins
// started by the button and by Space, the heads-up display, the gold counted into the counter,
// and the game playing itself.

#include "FreshSaves.h"
#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "catalogue/GameContent.h"
#include "controller/StageGameManager.h"
#include "economy/TaxDesk.h"
#include "presentation/EndStoryPopup.h"
#include "presentation/GameQuitPopup.h"
#include "presentation/GameSettings.h"
#include "presentation/GoldText.h"
#include "presentation/GoldUIManager.h"
#include "presentation/MainScene.h"
#include "presentation/MainUI.h"
#include "presentation/OptionPopup.h"
#include "presentation/ResultPopup.h"
#include "presentation/ResultQuestPopup.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SlotView.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "slot/Slot.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        StageGameManager::AccessGameData().Reset();
        LaunchOptions options;
        options.offscreen = true;
        options.seed = 11;
        game = CreateGame(FreshSaves::With(options));
        game->RunFrame();
        StartNewRunFromTitle(*game);
        game->RunFrame();
        scene = dynamic_cast<MainScene*>(game->Scenes().Current());
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->Game(), nullptr);
        // The greeting of a new run: take the start money, then close the first announcement.
        game->Run(30);
        MaybeSave(*game, "opening-story.png");
        AnswerTheGreeting(*game, scene->Root());
        game->RunFrame();
        ASSERT_TRUE(scene->CanSpin());
    }
    void TearDown() override {
        game.reset();
        StageGameManager::AccessGameData().Reset();
    }

    SlotMachine& Machine() { return scene->Game()->SlotMachine; }
    // Runs frames until the spin and the popup after it are reached (at most `limit`).
    int RunSpin(int limit = 2000) {
        int frames = 0;
        while (Machine().GetNowSpinFlag() && frames < limit) {
            game->RunFrame();
            ++frames;
        }
        return frames;
    }
    // Every slot view stands where its slot is (plus its shake) and shows what it shows.
    void ExpectViewsFollowModel() {
        for (SlotView* view : scene->AllSlotViews()) {
            const Slot& slot = view->Model();
            EXPECT_FLOAT_EQ(view->Rect().anchoredPosition.y, slot.PositionY + slot.ShakeOffset.y);
            const auto* image = dynamic_cast<const engine::Image*>(view->Body().Find("Image"));
            ASSERT_NE(image, nullptr);
            const bool picture = slot.imageVisible && !slot.image.IsNone();
            EXPECT_EQ(image->IsActive(), picture);
            if (picture) {
                EXPECT_EQ(image->SpriteName(), slot.image.text);
            }
            // The three counters show exactly when the slot has their text.
            for (const auto& [name, text] :
                 {std::pair{"TurnText", &slot.TurnText}, std::pair{"StackText", &slot.StackText},
                  std::pair{"EternalText", &slot.EternalText}}) {
                const engine::Node* badge = view->Body().Find(name);
                ASSERT_NE(badge, nullptr);
                EXPECT_EQ(badge->IsActive(), !text->empty()) << name;
                const auto* label = dynamic_cast<const engine::Label*>(badge->Find("Text"));
                if (!text->empty()) {
                    EXPECT_EQ(label->Text(), *text);
                }
            }
        }
    }

    std::unique_ptr<engine::Application> game;
    MainScene* scene = nullptr;
};

}  // namespace

TEST_F(MainSceneTest, TheReelsAreDrawnWhereTheRulesMoveThemFrameByFrame) {
    game->Run(60);  // the greeting's fade-out ends: the picture shows the run screen itself
    MaybeSave(*game, "main-before-spin.png");
    const std::vector<std::shared_ptr<StageItemData>> owned = StageGameManager::AccessGameData().HaveItems;
    ASSERT_FALSE(owned.empty());

    Click(*game, *scene->Root().Find("SpinButton"));
    ASSERT_TRUE(Machine().GetNowSpinFlag());
    std::set<float> positionsSeen;
    bool sawRolling = false;
    for (int frame = 0; frame < 90; ++frame) {
        game->RunFrame();
        ExpectViewsFollowModel();
        sawRolling = sawRolling || Machine().Reels[2].spin;
        positionsSeen.insert(Machine().Reels[2].Slots[0].PositionY);
    }
    // The strip really rolled: one slot passed through many heights, not one jump at the end.
    EXPECT_TRUE(sawRolling);
    EXPECT_GT(positionsSeen.size(), 20u);

    RunSpin();
    ASSERT_FALSE(Machine().GetNowSpinFlag());
    // At rest every visible slot sits on its row and its view shows its item's picture.
    for (int x = 0; x < SlotMachine::Machine_X_Size; ++x) {
        for (int y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
            const Slot* slot = Machine().GetSlot(x, y);
            ASSERT_NE(slot, nullptr);
            EXPECT_FLOAT_EQ(slot->PositionY, Machine().Reels[x].SlotPosition_Y[y + 1]);
            const SlotView* view = scene->ViewOf(*slot);
            ASSERT_NE(view, nullptr);
            // Rows are 200 units apart on screen: row 0 at the top.
            const engine::Vec2 centre = CentreOf(*view);
            const engine::Vec2 below = CentreOf(*scene->ViewOf(*Machine().GetSlot(x, std::min(y + 1, 3))));
            if (y < 3) {
                EXPECT_NEAR(below.y - centre.y, 200.0f * game->CanvasScale(), 0.5f);
            }
        }
    }
    ExpectViewsFollowModel();
}

TEST_F(MainSceneTest, SpaceSpinsAndNothingSpinsOverAPopupOrASpin) {
    game->Inject({engine::InputEventType::Confirm, {}});
    game->RunFrame();
    EXPECT_TRUE(Machine().GetNowSpinFlag());
    EXPECT_EQ(StageGameManager::AccessGameData().ExperienceCount[ExperienceAct::Spin], 1);
    // The options stay shut while the reels spin, and a second press is no second spin.
    Click(*game, *scene->Root().Find("TopBar/OptionButton"));
    EXPECT_TRUE(scene->Ui()->OpenPopups.empty());
    game->Inject({engine::InputEventType::Confirm, {}});
    game->RunFrame();
    EXPECT_EQ(StageGameManager::AccessGameData().ExperienceCount[ExperienceAct::Spin], 1);

    RunSpin();
    for (int i = 0; i < 20; ++i) game->RunFrame();
    MaybeSave(*game, "main-offer.png");
    // The item offer is open now: Space does nothing until it is answered.
    ASSERT_FALSE(scene->Ui()->OpenPopups.empty());
    EXPECT_FALSE(scene->CanSpin());
    game->Inject({engine::InputEventType::Confirm, {}});
    game->RunFrame();
    EXPECT_FALSE(Machine().GetNowSpinFlag());
}

TEST_F(MainSceneTest, TheSpinsGoldFliesIntoTheCounterWhichEndsOnTheRunsGold) {
    StageGameData& run = StageGameManager::AccessGameData();
    // A fuller grid with several amounts, so the labels come in several groups.
    const Item more[] = {Item::Coin, Item::Slime, Item::Fairy, Item::Meat,  Item::Beer,    Item::Pig,
                         Item::Egg,  Item::Apple, Item::Herb,  Item::Guard, Item::Phoenix, Item::Maid};
    for (size_t i = 0; i < std::size(more); ++i) {
        auto item = std::make_shared<StageItemData>(more[i]);
        item->EternalPlusGold = int32_t(i % 3);
        run.AddHaveItem(std::move(item));
    }
    const int32_t before = run.GameMoney;
    Click(*game, *scene->Root().Find("SpinButton"));
    bool saved = false;
    int framesWithLabels = 0;
    while (Machine().GetNowSpinFlag()) {
        game->RunFrame();
        int flying = 0;
        for (const GoldText* label : scene->Gold()->TextList) flying += label->IsActive() ? 1 : 0;
        framesWithLabels += flying > 0 ? 1 : 0;
        if (flying > 0 && !saved && framesWithLabels == 26) {  // on the way to the counter
            MaybeSave(*game, "main-gold-in-flight.png");
            saved = true;
        }
    }
    for (int i = 0; i < 60; ++i) game->RunFrame();  // the last count-up
    // The start items always pay (the coin pays 1 every spin).
    EXPECT_GT(framesWithLabels, 0);
    EXPECT_GT(run.GameMoney, before);
    const auto* counter =
        dynamic_cast<const engine::Label*>(scene->Root().Find("TopBar/GoldCounter/MainGoldText"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Text(), std::string(GoldUIManager::SpriteCoinStr) + std::to_string(run.GameMoney));
}

TEST_F(MainSceneTest, TheHeadsUpDisplayCountsDownToTheInstalmentAndShowsTheRemoveButton) {
    const auto* last = dynamic_cast<const engine::Label*>(scene->Root().Find("Marquee/LastText"));
    ASSERT_NE(last, nullptr);
    const int32_t turns = scene->Game()->GetLastTaxTurn();
    EXPECT_EQ(last->Text(), "지급 까지 " + std::to_string(turns) + "턴");
    Click(*game, *scene->Root().Find("SpinButton"));
    RunSpin();
    game->RunFrame();
    EXPECT_EQ(last->Text(), "지급 까지 " + std::to_string(turns - 1) + "턴");

    // No tokens: the button appears with its advertisement badge once 12 spins have passed.
    StageGameData& run = StageGameManager::AccessGameData();
    engine::Node* remove = scene->Root().Find("RemoveObj");
    ASSERT_NE(remove, nullptr);
    run.Remove_Item = 0;
    run.AdsRemoveItemCount = 11;
    game->RunFrame();
    EXPECT_FALSE(remove->IsActive());
    run.AdsRemoveItemCount = 12;
    game->RunFrame();
    EXPECT_TRUE(remove->IsActive());
    EXPECT_TRUE(remove->Find("Remove_Ads_On")->IsActive());
    EXPECT_FALSE(remove->Find("Remove_Ads_Off")->IsActive());
    // With a token the count shows instead of the badge.
    run.Remove_Item = 2;
    game->RunFrame();
    EXPECT_FALSE(remove->Find("Remove_Ads_On")->IsActive());
    const auto* tokens = dynamic_cast<const engine::Label*>(remove->Find("Remove_Ads_Off/RemoveItemText"));
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(tokens->Text(), std::string(MainUI::RemoveImageStr) + "2");
    MaybeSave(*game, "main-remove-tokens.png");
}

TEST_F(MainSceneTest, TheTreasureRowFollowsTheOwnedTreasuresAndItsArrowsTurnThePage) {
    TreasureSlotManager& row = Machine().TreasureSlotManager;
    engine::Node* rowView = scene->Root().Find("Machine/TreasureRow");
    ASSERT_NE(rowView, nullptr);
    EXPECT_TRUE(rowView->Find("SlotObj")->IsActive());  // the job's start treasure
    EXPECT_FALSE(rowView->Find("PageObj")->IsActive());

    // Seven treasures need a second page.
    for (const auto& [treasure, record] : GameContent::Installed()->Treasures.TreasureDatas) {
        if (StageGameManager::AccessGameData().HaveTreasures.size() >= 7) break;
        scene->Game()->AddTresaure(treasure, false);
    }
    row.SlotSetting();
    ASSERT_GE(StageGameManager::AccessGameData().HaveTreasures.size(), 7u);
    game->RunFrame();
    ASSERT_TRUE(rowView->Find("PageObj")->IsActive());
    Click(*game, *rowView->Find("PageObj/NextPage"));
    EXPECT_EQ(row.NowPage, 1);
    game->RunFrame();
    MaybeSave(*game, "main-treasure-page.png");
    // Page 1 shows the seventh treasure and hides the cells without one.
    const auto* cell = dynamic_cast<const engine::Node*>(rowView->Find("SlotObj/TreasureSlotView"));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsActive());
    // The player reads pages from 1, with how many there are (the rules count from 0).
    EXPECT_EQ(dynamic_cast<const engine::Label*>(rowView->Find("PageObj/NowPageText"))->Text(), "2 / 2");
    Click(*game, *rowView->Find("PageObj/PrevPage"));
    EXPECT_EQ(row.NowPage, 0);
    game->RunFrame();
    EXPECT_EQ(dynamic_cast<const engine::Label*>(rowView->Find("PageObj/NowPageText"))->Text(), "1 / 2");
}

TEST_F(MainSceneTest, GivingUpInTheOptionsEndsTheRunAndReturnsToTheTitle) {
    ASSERT_EQ(StageGameManager::AccessGameData().GameMoney, 5);                   // the start money
    StageGameManager::AccessGameData().ExperienceCount[ExperienceAct::Spin] = 3;  // as after three spins
    Click(*game, *scene->Root().Find("TopBar/OptionButton"));
    auto* options = dynamic_cast<OptionPopup*>(scene->Root().Find("Popups/OptionPopup"));
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->IsActive());
    Click(*game, options->GameQuitButton());
    ASSERT_TRUE(options->QuitPopup->IsActive());
    Click(*game, *options->QuitPopup->btn);
    game->RunFrame();
    // The failure story, then the results: a given-up run still pays its counted actions.
    auto* ending = dynamic_cast<EndStoryPopup*>(scene->Root().Find("Popups/EndStoryPopup"));
    ASSERT_NE(ending, nullptr);
    ASSERT_TRUE(ending->IsOpen());
    EXPECT_FALSE(ending->ClearFlag);
    game->Run(60);  // the options' fade-out ends: the picture shows the story alone
    MaybeSave(*game, "end-story.png");
    // Each press turns a page, and until the last one the line under them says so; the last one
    // shows the way to the results instead. The confirm of giving up is red: it cannot be undone.
    EXPECT_EQ(options->QuitPopup->btn->GetColor(), UiTheme::kDanger);
    const int pages = static_cast<int>(
        StageGameManager::JobDatas().at(StageGameManager::AccessGameData().NowJob).End_Fail_Stroys.size());
    ASSERT_GE(pages, 2);
    for (int page = 0; page < pages; ++page) {
        const bool last = page + 1 == pages;
        EXPECT_EQ(ending->ButtonObj->IsActive(), last) << "page " << page;
        EXPECT_EQ(ending->PageHint->IsActive(), !last) << "page " << page;
        if (!last) Click(*game, *ending->Find("Page"));
    }
    const Job job = StageGameManager::AccessGameData().NowJob;
    const int32_t before = StageGameManager::AccessPlayerData().GetJobExperience(job);
    Click(*game, *ending->Find("SkipButton"));
    auto* results = dynamic_cast<ResultPopup*>(scene->Root().Find("Popups/ResultPopup"));
    ASSERT_NE(results, nullptr);
    for (int frame = 0; frame < 3000 && !results->GoFlag; ++frame) game->RunFrame();
    ASSERT_TRUE(results->GoFlag);
    MaybeSave(*game, "results.png");
    EXPECT_EQ(results->GrantedTotal(),
              3 * GameContent::Installed()->Balance.BalanceData.Experience_Amount.at(ExperienceAct::Spin));
    EXPECT_EQ(StageGameManager::AccessPlayerData().GetJobExperience(job), before + results->GrantedTotal());
    EXPECT_FALSE(StageGameManager::AccessPlayerData().Get_StageClearFlag(job, StageDifficulty::Easy));
    EXPECT_EQ(StageGameManager::AccessGameData().GameMoney, 0);
    EXPECT_TRUE(StageGameManager::AccessGameData().HaveItems.empty());
    Click(*game, *results->MainMenuBtn);
    game->RunFrame();
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");
}

// The quest progress that opens the results says "화면을 눌러 계속": a press anywhere on it, its
// panel and boxes included, lets the results go on (and pay the run's experience).
TEST_F(MainSceneTest, TheResultsQuestProgressGoesOnAtAPressOnItsPanel) {
    Player_Quest spins;
    spins.quest = Quest::Spin;
    StageGameManager::AccessPlayerData().PlayerQuestData.Quests = {spins};
    StageGameManager::AccessGameData().LogData.SpinCount = 3;  // as after three spins
    Click(*game, *scene->Root().Find("TopBar/OptionButton"));
    auto* options = dynamic_cast<OptionPopup*>(scene->Root().Find("Popups/OptionPopup"));
    ASSERT_NE(options, nullptr);
    Click(*game, options->GameQuitButton());
    Click(*game, *options->QuitPopup->btn);
    game->RunFrame();
    auto* ending = dynamic_cast<EndStoryPopup*>(scene->Root().Find("Popups/EndStoryPopup"));
    ASSERT_NE(ending, nullptr);
    Click(*game, *ending->Find("SkipButton"));
    auto* results = dynamic_cast<ResultPopup*>(scene->Root().Find("Popups/ResultPopup"));
    ASSERT_NE(results, nullptr);
    ResultQuestPopup& progress = *results->ResultQuestPopup;
    // Until the count-up has shown the run's three spins.
    const engine::Label& counted = *progress.Boxes[0]->ProgressText;
    for (int frame = 0; frame < 600 && counted.Text().rfind("3/", 0) != 0; ++frame) game->RunFrame();
    ASSERT_TRUE(progress.IsOpen());
    ASSERT_EQ(counted.Text().substr(0, 2), "3/");
    game->Run(5);
    MaybeSave(*game, "results-quests.png");
    Click(*game, *progress.Boxes[0]);
    game->Run(3);
    EXPECT_FALSE(progress.IsOpen()) << "a press on the panel goes on";
    for (int frame = 0; frame < 3000 && !results->GoFlag; ++frame) game->RunFrame();
    EXPECT_TRUE(results->GoFlag);
}

TEST_F(MainSceneTest, ASkippedCountUpCreditsTheSameGoldAndTheOfferOpensAtOnce) {
    struct Outcome {
        int32_t gold = 0;
        int framesAfterPress = 0;
        int framesOfSpin = 0;
    };
    const auto play = [&](bool skip) {
        Outcome outcome;
        Click(*game, *scene->Root().Find("SpinButton"));
        bool pressed = false;
        while (Machine().GetNowSpinFlag() && outcome.framesOfSpin < 2000) {
            if (skip && !pressed && scene->Gold()->Presenting()) {
                game->Inject({engine::InputEventType::Confirm, {}});
                pressed = true;
            }
            game->RunFrame();
            ++outcome.framesOfSpin;
            outcome.framesAfterPress += pressed ? 1 : 0;
        }
        for (int i = 0; i < 60; ++i) game->RunFrame();  // a count-up left running, if any
        outcome.gold = StageGameManager::AccessGameData().GameMoney;
        EXPECT_EQ(pressed, skip);
        return outcome;
    };
    const int32_t before = StageGameManager::AccessGameData().GameMoney;
    const Outcome watched = play(false);
    // The same seed, the same run, the same spin: only the press differs.
    TearDown();
    SetUp();
    const Outcome skipped = play(true);

    EXPECT_GT(watched.gold, before);
    EXPECT_EQ(skipped.gold, watched.gold) << "every amount is credited exactly once, skipped or not";
    // The press is seen in one frame, the dash's clock runs from the next; the 1 s pause is gone.
    EXPECT_LE(skipped.framesAfterPress, 5) << "the rest of the spin (count-up, 1 s pause) is dashed";
    EXPECT_LT(skipped.framesOfSpin, watched.framesOfSpin - 30);
    EXPECT_FALSE(scene->Hurrying());
    EXPECT_FLOAT_EQ(game->Tasks().TimeScale(), 1.0f);
    ASSERT_FALSE(scene->Ui()->OpenPopups.empty());
    EXPECT_EQ(scene->Ui()->OpenPopups.back(), scene->Ui()->SelectItemPopup);
}

TEST_F(MainSceneTest, TheSpeedOptionScalesTheRunClockAndTheTitleKeepsItsOwn) {
    GameSettings::Install({});  // in memory: the test writes no file
    Click(*game, *scene->Root().Find("TopBar/OptionButton"));
    auto* options = dynamic_cast<OptionPopup*>(scene->Root().Find("Popups/OptionPopup"));
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->IsOpen());
    for (const size_t choice : {size_t(2), size_t(1)}) {
        Click(*game, options->Speed->Choice(choice));
        game->RunFrame();
        EXPECT_EQ(GameSettings::Instance().Speed(), GameSettings::kSpeeds[choice]);
        EXPECT_FLOAT_EQ(game->Tasks().TimeScale(), float(GameSettings::kSpeeds[choice]));
    }
    options->Close();
    // Twice the speed: every frame of the run screen is two frames of game time.
    game->RunFrame();
    EXPECT_FLOAT_EQ(game->Time().deltaTime, 2.0f * game->Time().unscaledDeltaTime);

    options->MainMenu();
    game->Run(2);
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");
    EXPECT_FLOAT_EQ(game->Tasks().TimeScale(), 1.0f);
    GameSettings::Install({});
}

TEST_F(MainSceneTest, TheBackKeyNeverOpensTheQuitDialogUnderASpinAndAlwaysClosesTheTopPopup) {
    UIManager& ui = *scene->Ui();
    const auto back = [&] {
        game->Inject({engine::InputEventType::Back, {}});
        game->RunFrame();
    };
    Click(*game, *scene->Root().Find("SpinButton"));
    back();
    back();
    EXPECT_TRUE(ui.OpenPopups.empty()) << "no quit dialog while the reels turn";
    RunSpin();
    ASSERT_EQ(ui.OpenPopups.size(), 1u);
    EXPECT_EQ(ui.OpenPopups.back(), ui.SelectItemPopup);
    back();  // closes the offer, the popup on top
    EXPECT_TRUE(ui.OpenPopups.empty());
    back();
    back();  // now the double press asks
    ASSERT_EQ(ui.OpenPopups.size(), 1u);
    EXPECT_EQ(ui.OpenPopups.back(), static_cast<PopupBase*>(ui.QuitPopup));
    back();
    EXPECT_TRUE(ui.OpenPopups.empty());
}

TEST_F(MainSceneTest, ClosingTheWindowQuitsAtOnceBetweenSpinsAndAfterARunningSpin) {
    game->Inject({engine::InputEventType::Quit, {}});
    game->RunFrame();
    EXPECT_TRUE(game->IsQuitting());

    TearDown();
    SetUp();
    Click(*game, *scene->Root().Find("SpinButton"));
    const int32_t spins = StageGameManager::AccessGameData().SpinCount;
    game->Inject({engine::InputEventType::Quit, {}});
    game->RunFrame();
    EXPECT_FALSE(game->IsQuitting()) << "half a spin is no state to leave a run in";
    int frames = 0;
    while (!game->IsQuitting() && frames < 120) {
        game->RunFrame();
        ++frames;
    }
    EXPECT_TRUE(game->IsQuitting());
    EXPECT_LT(frames, 60) << "the spin is dashed to its end";
    EXPECT_FALSE(Machine().GetNowSpinFlag());
    EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, spins + 1) << "the spin ended (and saved itself)";
}

TEST_F(MainSceneTest, UnderTheMarqueeStandsTheGoldStillMissingForTheNextInstalment) {
    const auto* line = dynamic_cast<const engine::Label*>(scene->Root().Find("DebtLine/Text"));
    ASSERT_NE(line, nullptr);
    const int32_t due = TaxDesk::NextAmount(*scene->Game());
    StageGameData& run = StageGameManager::AccessGameData();
    ASSERT_LT(run.GameMoney, due);
    EXPECT_EQ(line->Text(), MainScene::DebtLine(due, run.GameMoney));
    run.GameMoney = due;
    game->RunFrame();
    EXPECT_EQ(line->Text(), MainScene::kDebtCovered);

    const std::string coin(GoldUIManager::SpriteCoinStr);
    const struct {
        int32_t due;
        int64_t gold;
        std::string line;
    } cases[] = {
        {25, 5, std::string(MainScene::kDebtMissing) + coin + "20"},
        {25, 24, std::string(MainScene::kDebtMissing) + coin + "1"},
        {25, 25, std::string(MainScene::kDebtCovered)},
        {-5, 0, std::string(MainScene::kDebtCovered)},  // treasures took more than the instalment
        {25, -3, std::string(MainScene::kDebtMissing) + coin + "28"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainScene::DebtLine(c.due, c.gold), c.line) << c.due << " " << c.gold;
}

// With the last instalment paid (the run cleared, its treasure and item offers and its ending
// still to come) the marquee no longer counts down to an instalment that does not exist.
TEST_F(MainSceneTest, OnceTheDebtIsPaidOffTheMarqueeSaysSo) {
    const auto text = [&](const char* path) {
        const auto* label = dynamic_cast<const engine::Label*>(scene->Root().Find(path));
        return label ? label->Text() : std::string("(no label)");
    };
    ASSERT_EQ(text("Marquee/LastText").rfind("지급 까지 ", 0), 0u) << text("Marquee/LastText");
    StageGameManager::AccessGameData().AddExperienceCount(ExperienceAct::Clear);
    game->RunFrame();
    EXPECT_EQ(text("Marquee/LastText"), MainUI::kPaidOffText);
    EXPECT_EQ(text("Marquee/NextTax"), MainScene::kAllPaidText);
    EXPECT_EQ(text("DebtLine/Text"), MainScene::kDebtPaidOff);
}

TEST_F(MainSceneTest, ATakenItemIsHighlightedBrieflyWhereItLands) {
    const auto highlighted = [&] {
        std::vector<const SlotView*> views;
        for (const SlotView* view : scene->AllSlotViews())
            if (view->Highlighted()) views.push_back(view);
        return views;
    };
    Click(*game, *scene->Root().Find("SpinButton"));
    RunSpin();
    EXPECT_TRUE(highlighted().empty()) << "what a spin leaves is not new";
    auto& offer = static_cast<SelectItemPopup&>(*scene->Ui()->SelectItemPopup);
    ASSERT_TRUE(offer.IsOpen());
    game->Run(12);
    const size_t owned = StageGameManager::AccessGameData().HaveItems.size();
    Click(*game, *offer.Boxes[0]->btn);
    game->RunFrame();
    ASSERT_EQ(StageGameManager::AccessGameData().HaveItems.size(), owned + 1);
    const std::vector<const SlotView*> lit = highlighted();
    ASSERT_EQ(lit.size(), 1u);
    ASSERT_TRUE(lit[0]->Model().StageItem);
    EXPECT_EQ(lit[0]->Model().StageItem, StageGameManager::AccessGameData().HaveItems.back());
    game->Run(8);  // the offer has faded out
    MaybeSave(*game, "main-item-placed.png");
    game->Run(int(SlotView::kHighlightSeconds * 60) - 8);
    EXPECT_TRUE(highlighted().empty());
}

TEST(AutoPlayerTest, TheGamePlaysSpinAfterSpinByItself) {
    StageGameManager::AccessGameData().Reset();
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 3;
    auto game = CreateGame(FreshSaves::With(options));
    AutoPlayer player(*game);
    game->Loop().OnUpdate([&player](const engine::FrameTime&) { player.Tick(); });
    game->Run(900);
    const StageGameData& run = StageGameManager::AccessGameData();
    EXPECT_EQ(game->Scenes().CurrentName(), "MainScene");
    EXPECT_GE(run.SpinCount, 3);
    // It took an item from the offers: the run owns more than its start items.
    EXPECT_GT(run.HaveItems.size(), 5u);
    EXPECT_GT(run.GameMoney, 5);  // more than the start money: the spins paid
    game.reset();
    StageGameManager::AccessGameData().Reset();
}
