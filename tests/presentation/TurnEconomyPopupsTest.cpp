// The popups between spins on the screen: the item offer, the treasure offer and the tax popup,
// over a real run controller and the shipped content, offscreen at the phone's 540 x 960. Their
// pictures (select-item-popup.png, select-treasure-popup.png, their -two.png offers of two boxes,
// tax-popup.png, tax-popup-announcement.png) are kept in the test folder of the build to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ContentLoader.h"
#include "catalogue/GameContent.h"
#include "controller/StageGameManager.h"
#include "effects/GameEffects.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Choice_Remove_Add_Item.h"
#include "engine/core/FastForwardClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/Application.h"
#include "engine/ui/RichTextPainter.h"
#include "headless/HeadlessSlotViews.h"
#include "presentation/EndStoryPopup.h"
#include "presentation/InlineSprites.h"
#include "presentation/NoAdsPopup.h"
#include "presentation/ResultPopup.h"
#include "presentation/RunPopups.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SelectTreasurePopup.h"
#include "presentation/StoryPopup.h"
#include "presentation/TaxPopup.h"
#include "presentation/UIManager.h"
#include "presentation/YesNoPopup.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/DescriptionBuilder.h"
#include "tests/presentation/PopupBackdrop.h"

namespace {

std::shared_ptr<GameContent> ShippedContent() {
    const char* folder = std::getenv("REELDEBT_CONTENT");
    ContentLoadResult loaded =
        ContentLoader::Load(folder && *folder ? folder : ContentLoader::DefaultFolder(), GameEffects());
    EXPECT_TRUE(loaded.errors.empty());
    return std::move(loaded.content);
}

class TurnEconomyPopupsTest : public ::testing::Test {
protected:
    TurnEconomyPopupsTest() : loop(clock), app(PhoneScreen()), ui(loop.Tasks()), content(ShippedContent()) {
        previous = GameContent::Installed();
        GameContent::Install(content);
        InstallDescriptionBuilder();
        FillInlineSprites(app.InlineSprites(), *content);
        app.Text().SpritesChanged();
        // A run played to its end counts in the profile: every case starts from a new one.
        StageGameManager::AccessGameData() = StageGameData();
        StageGameManager::AccessPlayerData() = PlayerData();

        AddGameStandIn(app.GetCanvas());
        ui.MainCanvas = &app.GetCanvas();
        ui.NoAdsPopup = &app.GetCanvas().AddChild<NoAdsPopup>("NoAdsPopup");
        game = std::make_unique<StageGameManager>(loop.Tasks(), views.Views());
        RunPopups::Hooks hooks;
        hooks.openIntroScene = [this] { ++introScenes; };
        hooks.playBGM = [this](BGM played) { music.push_back(played); };
        hooks.runEnded = [this](bool clear) { endings.push_back(clear); };
        popups = std::make_unique<RunPopups>(app.GetCanvas(), *game, hooks);
        game->SetPopups(*popups);
        game->BuildDrawPools();
    }

    ~TurnEconomyPopupsTest() override {
        popups.reset();
        StageGameManager::AccessGameData() = StageGameData();
        StageGameManager::AccessPlayerData() = PlayerData();
        GameContent::Install(previous);
    }

    StageGameData& Data() { return StageGameManager::AccessGameData(); }

    // Offscreen frames are exactly 1/60 s long.
    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) app.RunFrame();
    }

    // Where the node was drawn on the screen, in pixels (y down).
    static engine::RectF ScreenRectOf(const engine::Node& node) {
        const engine::Vec2 a = node.ToScreen().Apply(node.LocalRect().Min());
        const engine::Vec2 b = node.ToScreen().Apply(node.LocalRect().Max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    void Click(const engine::Node& node) { TapOn(app, node); }

    engine::SurfacePtr Shoot(const std::string& file) {
        app.RequestScreenshot(file);
        app.RunFrame();
        EXPECT_FALSE(app.ScreenshotError().has_value()) << *app.ScreenshotError();
        return app.GetMedia().GetRenderer().ReadPixels();
    }

    // Descriptions to show: the shipped records carry none yet.
    void Describe() {
        ItemData& slime = content->Items.ItemDatas[Item::Slime];
        slime.Near_Description = "인접한 [Item_Slime] 하나마다 [Gold] 1개를 더 줍니다";
        ItemData& cub = content->Items.ItemDatas[Item::Dragon_Cub];
        cub.Description = "10턴 뒤 [Item_Phoenix](으)로 자랍니다";
        cub.Deathrattle_Description = "[Gold] 10개를 남깁니다";
        ItemData& lord = content->Items.ItemDatas[Item::Lord];
        lord.Near_Description = "인접한 [Item_Guard] 하나마다 [Gold] 3개";
        lord.Destroy_Description = "[Item_Knight_Champion] 옆에 있으면 파괴됩니다";
        content->Treasures.TreasureDatas[Treasure::Lucky_Coin].Description =
            "매 스핀 [Item_Coin] 하나마다 [Gold] 1개를 더 줍니다";
        content->Treasures.TreasureDatas[Treasure::Stone_Statues].Description =
            "[Item_Guard]이(가) 파괴될 때마다 다음 입금액이 [Gold] 2개 줄어듭니다";
        content->Treasures.TreasureDatas[Treasure::Dragon_Knight].Description =
            "아이템 선택지가 둘로 줄어드는 대신@[Rare_Epic] 아이템이 나올 확률이 오릅니다";
    }

    engine::FastForwardClock clock;
    engine::FrameLoop loop;
    engine::Application app;  // after the loop: the popups' tasks stop while it still runs
    UIManager ui;
    std::shared_ptr<GameContent> content;
    std::shared_ptr<const GameContent> previous;
    ScopedRandomSources random = ScopedRandomSources::Seeded(3);
    HeadlessSlotViews views;
    std::vector<bool> endings;  // the ends of runs, cleared or not
    std::unique_ptr<StageGameManager> game;
    std::unique_ptr<RunPopups> popups;
    int introScenes = 0;
    std::vector<BGM> music;
};

TEST_F(TurnEconomyPopupsTest, TheThreeOffersAndTheTaxDrawOverTheGame) {
    Describe();
    app.RunFrame();
    const engine::SurfacePtr before = app.GetMedia().GetRenderer().ReadPixels();
    const int cornerBefore = PixelAt(*before, 10, 10).Brightness();

    Data().Spin_Item = 2;
    popups->ItemOffer().Open({Item::Slime, Item::Dragon_Cub, Item::Lord});
    const engine::SurfacePtr items = Shoot("select-item-popup.png");
    EXPECT_LT(PixelAt(*items, 10, 10).Brightness(), cornerBefore * 0.7);
    EXPECT_TRUE(popups->ItemOffer().SpinObj->IsActive());
    popups->ItemOffer().Out();

    popups->TreasureOffer().Open({Treasure::Lucky_Coin, Treasure::Stone_Statues, Treasure::Dragon_Knight});
    const engine::SurfacePtr treasures = Shoot("select-treasure-popup.png");
    EXPECT_LT(PixelAt(*treasures, 10, 10).Brightness(), cornerBefore * 0.7);
    popups->TreasureOffer().PopupBase::Close();
    popups->ItemOffer().PopupBase::Close();

    // Instalment 2 (65) due after spin 13 with 60 gold: short, the retry still unused.
    Data().SpinCount = 13;
    Data().GameMoney = 60;
    popups->OpenTaxPopup(false);
    Seconds(1.1);
    const engine::SurfacePtr tax = Shoot("tax-popup.png");
    EXPECT_LT(PixelAt(*tax, 10, 10).Brightness(), cornerBefore * 0.7);
    EXPECT_TRUE(popups->Tax().btn->IsActive());
    EXPECT_TRUE(popups->Tax().AdsBtn->IsActive());
    EXPECT_FALSE(popups->Tax().Money_On_Obj->IsActive());
}

TEST_F(TurnEconomyPopupsTest, AnAddingTreasureLeavesTwoBoxesOnTheOffer) {
    Describe();
    auto adder = std::make_shared<Treasure_SpinEvent_Item_Choice_Remove_Add_Item>();
    adder->Turn = 3, adder->AddItems = {Item::Coin};
    content->Treasures.TreasureDatas[Treasure::Dragon_Knight].SpinEvent = adder;
    game->AddTresaure(Treasure::Dragon_Knight, false);
    popups->ItemOffer().Open();
    Shoot("select-item-popup-two.png");
    const std::vector<SelectItemPopupBox*>& boxes = popups->ItemOffer().Boxes;
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[0]->IsActive());
    EXPECT_TRUE(boxes[1]->IsActive());
    EXPECT_FALSE(boxes[2]->IsActive());
    EXPECT_EQ(Data().StateData.Select_Item.size(), 2u);
}

// An offer of two is drawn as tall as its two boxes: its panel ends one box lower than a full
// offer's, the skip button keeps its place under the last box, and the dimmed game shows where the
// third box would have stood. The item offer shrinks so under a treasure; the treasure offer when
// the run owns nearly every treasure.
TEST_F(TurnEconomyPopupsTest, AnOfferOfTwoIsSizedToItsTwoBoxes) {
    Describe();
    struct Shot {
        engine::RectF panel, lastBox, skip;
        engine::SurfacePtr pixels;
    };
    const auto shoot = [this](PopupBase& popup, engine::Node& lastBox, engine::Node& skip,
                              const std::string& file) {
        engine::SurfacePtr pixels = Shoot(file);
        const engine::Node* panel = popup.Find("Panel");
        EXPECT_NE(panel, nullptr);
        return Shot{panel ? ScreenRectOf(*panel) : engine::RectF{}, ScreenRectOf(lastBox), ScreenRectOf(skip),
                    std::move(pixels)};
    };
    SelectItemPopup& items = popups->ItemOffer();
    SelectTreasurePopup& treasures = popups->TreasureOffer();
    struct Case {
        const char* name;
        std::function<Shot()> full, two;
    };
    const Case cases[] = {
        {"items",
         [&] {
             items.Open({Item::Slime, Item::Dragon_Cub, Item::Lord});
             Shot shot = shoot(items, *items.Boxes[2], items.SkipButton(), "select-item-popup.png");
             items.PopupBase::Close();
             return shot;
         },
         [&] {
             items.Open({Item::Slime, Item::Dragon_Cub});
             Shot shot = shoot(items, *items.Boxes[1], items.SkipButton(), "select-item-popup-two.png");
             items.PopupBase::Close();
             return shot;
         }},
        {"treasures",
         [&] {
             treasures.Open({Treasure::Lucky_Coin, Treasure::Stone_Statues, Treasure::Dragon_Knight});
             Shot shot =
                 shoot(treasures, *treasures.Box_2, treasures.SkipButton(), "select-treasure-popup.png");
             treasures.PopupBase::Close();
             return shot;
         },
         [&] {
             treasures.Open({Treasure::Lucky_Coin, Treasure::Stone_Statues});
             Shot shot =
                 shoot(treasures, *treasures.Box_1, treasures.SkipButton(), "select-treasure-popup-two.png");
             treasures.PopupBase::Close();
             return shot;
         }},
    };
    app.RunFrame();
    const engine::SurfacePtr before = app.GetMedia().GetRenderer().ReadPixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shot full = c.full();
        const Shot two = c.two();
        // One box and its gap less, the panel still centred.
        const float boxStep = (OfferPopupBox::kSize.y + 26.0f) * full.panel.w / OfferPopupBox::kPanelWidth;
        EXPECT_NEAR(full.panel.h - two.panel.h, boxStep, 1.0f);
        EXPECT_NEAR(two.panel.Center().y, full.panel.Center().y, 1.0f);
        EXPECT_NEAR(two.panel.w, full.panel.w, 0.5f);
        // The skip button stands under the last box shown as it does in a full offer.
        EXPECT_NEAR(two.skip.y - (two.lastBox.y + two.lastBox.h),
                    full.skip.y - (full.lastBox.y + full.lastBox.h), 1.0f);
        EXPECT_NEAR(two.panel.y + two.panel.h - (two.skip.y + two.skip.h),
                    full.panel.y + full.panel.h - (full.skip.y + full.skip.h), 1.0f);
        // Below the short panel (and its shadow) the dimmed game shows, not the panel's cream.
        const int x = static_cast<int>(two.panel.Center().x);
        const int y = static_cast<int>(two.panel.y + two.panel.h) + 20;
        ASSERT_LT(y, static_cast<int>(full.panel.y + full.panel.h) - 20);
        const Rgb cream = PixelAt(*full.pixels, x, y);
        const Rgb dimmed = PixelAt(*two.pixels, x, y);
        EXPECT_LT(dimmed.Brightness(), cream.Brightness() / 2) << "at " << x << "," << y;
        EXPECT_LT(dimmed.Brightness(), PixelAt(*before, x, y).Brightness());
    }
}

TEST_F(TurnEconomyPopupsTest, TheAnnouncementAfterAnOddPeriodShowsTheGifts) {
    Data().SpinCount = 10;  // instalment 1 paid: period 1
    popups->Tax().NextTaxOpen();
    Shoot("tax-popup-announcement.png");
    EXPECT_NE(popups->Tax().MainText->Text().find("힘내시라고"), std::string::npos);
    EXPECT_EQ(popups->Tax().LastText->Text(), "납부 횟수 1 / 6");
    // The back key closes an announcement.
    app.Inject({engine::InputEventType::Back, {}});
    app.RunFrame();
    ui.Update(app.Input());
    EXPECT_FALSE(popups->Tax().IsOpen());
}

// The panel ends a margin under its lowest button, whether the advertisement button is there or
// not: the greeting and the announcement leave no empty band under their one button.
TEST_F(TurnEconomyPopupsTest, TheTaxPanelEndsJustUnderItsLowestButton) {
    TaxPopup& tax = popups->Tax();
    const auto bandUnderButtons = [&] {
        app.RunFrame();
        const engine::RectF panel = tax.Find("Panel")->ScreenBounds();
        const engine::Button& lowest = tax.AdsBtn->IsActive() ? *tax.AdsBtn : *tax.btn;
        const engine::RectF button = lowest.ScreenBounds();
        EXPECT_GT(button.y, panel.y);
        return (panel.y + panel.h) - (button.y + button.h);
    };
    const auto& jobs = StageGameManager::JobDatas();
    ASSERT_FALSE(jobs.empty());
    // Every job's greeting stays inside the collector's speech bubble.
    for (const auto& [job, data] : jobs) {
        tax.StoryOpen(data);
        app.RunFrame();
        const auto* painter = dynamic_cast<const engine::RichTextPainter*>(&tax.MainText->Painter());
        ASSERT_TRUE(painter && painter->DrawnLayout());
        EXPECT_LE(painter->DrawnLayout()->textHeight, tax.MainText->ScreenBounds().h + 1.0f) << data.Name;
    }
    ASSERT_FALSE(tax.AdsBtn->IsActive());
    const float greeting = bandUnderButtons();
    Data().SpinCount = 10;  // instalment 1 paid
    tax.NextTaxOpen();
    ASSERT_EQ(tax.Desk().Step(), TaxStep::Announcement);
    const float announcement = bandUnderButtons();

    Data().SpinCount = 13;
    Data().GameMoney = 60;  // short of the instalment: the advertisement's retry is offered
    popups->OpenTaxPopup(false);
    Seconds(1.1);
    ASSERT_TRUE(tax.AdsBtn->IsActive());
    const float due = bandUnderButtons();
    EXPECT_NEAR(greeting, due, 1.0f);
    EXPECT_NEAR(announcement, due, 1.0f);
    EXPECT_LT(due, 40.0f);
}

// Skip 0.3 s after opening asks first; from 0.5 s it closes at once. Both leave the offer saved.
TEST_F(TurnEconomyPopupsTest, AnEarlySkipAsksFirst) {
    SelectItemPopup& offer = popups->ItemOffer();
    offer.Open({Item::Slime, Item::Coin, Item::Pig});
    Seconds(0.3);
    Click(offer.SkipButton());
    EXPECT_TRUE(offer.SkipConfirm().IsOpen());
    EXPECT_TRUE(offer.IsOpen());
    Click(*offer.SkipConfirm().btn);
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_EQ(Data().State, GameState::SelectItem);

    offer.Open({Item::Slime, Item::Coin, Item::Pig});
    Seconds(0.55);
    Click(offer.SkipButton());
    EXPECT_FALSE(offer.SkipConfirm().IsOpen());
    EXPECT_FALSE(offer.IsOpen());
    EXPECT_TRUE(Data().HaveItems.empty());
}

TEST_F(TurnEconomyPopupsTest, SkippingTheTreasuresStillLeadsToTheItemOffer) {
    Data().SpinCount = 10;  // a tax turn: the item offer after it is the tax draw
    SelectTreasurePopup& treasures = popups->TreasureOffer();
    treasures.Open();
    ASSERT_EQ(treasures.Offer().Treasures().size(), 3u);
    Seconds(0.3);
    Click(treasures.SkipButton());
    ASSERT_TRUE(treasures.SkipConfirm().IsOpen());
    Click(*treasures.SkipConfirm().btn);
    EXPECT_FALSE(treasures.IsOpen());
    EXPECT_TRUE(popups->ItemOffer().IsOpen());
    EXPECT_TRUE(Data().HaveTreasures.empty());
    EXPECT_EQ(Data().State, GameState::SelectItem);
}

TEST_F(TurnEconomyPopupsTest, TheRedrawAreaFollowsTheTokens) {
    SelectItemPopup& offer = popups->ItemOffer();
    Data().AdsSpinItemCount = 11;
    offer.Open({Item::Slime, Item::Coin, Item::Pig});
    app.RunFrame();
    EXPECT_FALSE(offer.SpinObj->IsActive());
    Data().AdsSpinItemCount = 12;
    app.RunFrame();
    ASSERT_TRUE(offer.SpinObj->IsActive());
    EXPECT_TRUE(offer.Spin_Ads_On->IsActive());
    // No advertisement can be shown: the notice, and nothing else changes.
    Click(*offer.SpinObj);
    EXPECT_TRUE(ui.NoAdsPopup->IsOpen());
    EXPECT_EQ(Data().Spin_Item, 0);
    ui.NoAdsPopup->Close();

    Data().Spin_Item = 1;
    app.RunFrame();
    EXPECT_TRUE(offer.Spin_Ads_Off->IsActive());
    EXPECT_EQ(offer.SpinText->Text(), "<size=70%><sprite name=\"10000_SpinItem\"></size> 1");
    Click(*offer.SpinObj);
    EXPECT_EQ(Data().Spin_Item, 0);
    EXPECT_EQ(Data().LogData.Game_RemoveItems[Item::SpinItem], 1);
    EXPECT_EQ(Data().StateData.Select_Item, offer.Offer().Items());
    EXPECT_TRUE(offer.IsOpen());
}

// Without an advertisement the game-over button still comes after 1 s; the back key does not
// let a due instalment go.
TEST_F(TurnEconomyPopupsTest, AnUnpayableInstalmentWaitsForItsAnswer) {
    Data().SpinCount = 13;
    Data().GameMoney = 3;
    popups->OpenTaxPopup(false);
    TaxPopup& tax = popups->Tax();
    app.RunFrame();
    EXPECT_FALSE(tax.btn->IsActive());
    // What is due stands beside what the player has.
    EXPECT_TRUE(tax.DueText->IsActive());
    const int32_t due =
        content->Balance.BalanceData.DifficultyData[StageDifficulty::Easy].Stage_Tax_GoldList[1];
    EXPECT_EQ(tax.DueText->Text(), "갚을 돈 " + std::string(TaxPopup::SpriteCoinStr) + std::to_string(due));
    EXPECT_EQ(tax.GoldText->Text(), std::string(TaxPopup::SpriteCoinStr) + "3");
    Click(*tax.AdsBtn);
    EXPECT_TRUE(ui.NoAdsPopup->IsOpen());
    EXPECT_TRUE(tax.IsOpen());
    ui.NoAdsPopup->Close();
    app.Inject({engine::InputEventType::Back, {}});
    app.RunFrame();
    ui.Update(app.Input());
    EXPECT_TRUE(tax.IsOpen());
    Seconds(1.0);
    ASSERT_TRUE(tax.btn->IsActive());

    Click(*tax.btn);
    EXPECT_EQ(tax.Desk().Step(), TaxStep::Over);
    EXPECT_EQ(tax.MainText->Text(), TaxDesk::No_TaxStr);
    EXPECT_EQ(music, (std::vector<BGM>{BGM::GameOver}));
    Click(*tax.btn);
    EXPECT_EQ(endings, (std::vector<bool>{false}));
    // The failure story, whose button opens the results, which close the run and lead back.
    ASSERT_TRUE(popups->EndStory().IsOpen());
    EXPECT_FALSE(popups->EndStory().ClearFlag);
    Click(*popups->EndStory().Find("SkipButton"));
    ASSERT_TRUE(popups->Result().IsOpen());
    EXPECT_EQ(introScenes, 0);
    ASSERT_TRUE(loop.RunUntilIdle(100000));
    ASSERT_TRUE(popups->Result().GoFlag);
    Click(*popups->Result().MainMenuBtn);
    EXPECT_EQ(introScenes, 1);
    EXPECT_EQ(Data().SpinCount, 0);  // the run starts afresh next time
}

TEST_F(TurnEconomyPopupsTest, PaidGoldFliesToTheCollectorAndTheGiftComesUpBeforeTheOffer) {
    const int32_t due =
        content->Balance.BalanceData.DifficultyData[StageDifficulty::Easy].Stage_Tax_GoldList[0];
    Data().SpinCount = 6;  // instalment 1 is due
    Data().GameMoney = due + 15;
    popups->OpenTaxPopup(false);
    TaxPopup& tax = popups->Tax();
    Click(*tax.btn);
    EXPECT_EQ(Data().GameMoney, 15);
    ASSERT_TRUE(popups->TreasureOffer().IsOpen());
    ASSERT_FALSE(ui.OpenPopups.empty());
    EXPECT_EQ(ui.OpenPopups.back(), &tax) << "the announcement and its gift are read first";
    EXPECT_NE(tax.MainText->Text().find("힘내시라고"), std::string::npos);
    EXPECT_EQ(Data().Spin_Item,
              content->Balance.BalanceData.DifficultyData[StageDifficulty::Easy].Give_SpinItemCount);
    EXPECT_FALSE(tax.DueText->IsActive());
    ASSERT_TRUE(tax.PaidGoldFlying());
    EXPECT_EQ(tax.PaidGoldText->Text(), std::string(TaxPopup::SpriteCoinStr) + std::to_string(due));
    Seconds(0.3);
    Shoot("tax-popup-paid.png");
    Seconds(TaxPopup::kPaidFlightSeconds);
    EXPECT_FALSE(tax.PaidGoldFlying());
    EXPECT_FALSE(tax.PaidGoldText->IsActive());

    Click(*tax.btn);  // "돈벌기": the offer the payment opened is uncovered
    EXPECT_FALSE(tax.IsOpen());
    ASSERT_FALSE(ui.OpenPopups.empty());
    EXPECT_EQ(ui.OpenPopups.back(), &popups->TreasureOffer());
}

// The whole loop by the popups' buttons: greeting, spins, the instalments with their treasure
// and item offers, up to the clear.
TEST_F(TurnEconomyPopupsTest, ARunIsPlayedToItsClearByThePopups) {
    content->Items.ItemDatas[Item::Coin].SpinGold = 50;
    Data().NowJob = Job::Adventurer;
    Data().NowStageDifficulty = StageDifficulty::Easy;
    game->Start();
    TaxPopup& tax = popups->Tax();
    ASSERT_EQ(tax.Desk().Step(), TaxStep::Greeting);
    // A fresh profile has not seen the job's story: it plays over the greeting until skipped.
    ASSERT_TRUE(popups->Story().IsOpen());
    Click(*popups->Story().Find("SkipButton"));
    EXPECT_FALSE(popups->Story().IsOpen());
    EXPECT_TRUE(Data().NowJob == Job::Adventurer &&
                StageGameManager::AccessPlayerData().GetJobStoryFlags(Job::Adventurer));
    Click(*tax.btn);  // the start money
    EXPECT_EQ(Data().GameMoney, 5);
    Click(*tax.btn);  // the announcement
    EXPECT_FALSE(tax.IsOpen());

    const int32_t instalments = content->Balance.BalanceData.GetStageCount(StageDifficulty::Easy);
    int32_t paid = 0;
    for (int spin = 0; spin < 200 && endings.empty(); ++spin) {
        game->PressSpinBtn();
        ASSERT_TRUE(loop.RunUntilDone(game->SlotMachine.SpinTask(), 100000));
        app.RunFrame();
        if (tax.IsOpen() && tax.Desk().Step() == TaxStep::Due) {
            ASSERT_EQ(tax.Desk().Screen().Action, TaxAction::Pay) << "spin " << spin;
            Click(*tax.btn);
            ++paid;
            ASSERT_TRUE(popups->TreasureOffer().IsOpen());
            // The announcement after a payment comes up over the offer: it is answered first.
            if (tax.Desk().Step() == TaxStep::Announcement) Click(*tax.btn);
            Click(*popups->TreasureOffer().Box_0->btn);
            ASSERT_TRUE(popups->ItemOffer().IsOpen());
        }
        if (popups->ItemOffer().IsOpen()) Click(*popups->ItemOffer().Boxes[0]->btn);
        if (tax.IsOpen() && tax.Desk().Step() == TaxStep::Announcement) Click(*tax.btn);
        if (tax.IsOpen() && tax.Desk().Step() == TaxStep::Clear) {
            EXPECT_EQ(tax.LastText->Text(), TaxDesk::PaymentCounter(instalments, instalments));
            Click(*tax.btn);
        }
        if (!endings.empty()) break;  // the ending story has opened
        ASSERT_FALSE(popups->AnyOpen()) << "spin " << spin;
    }
    EXPECT_EQ(paid, instalments);
    EXPECT_EQ(endings, (std::vector<bool>{true}));
    EXPECT_EQ(music.back(), BGM::GameClear);
    // The clear story, then the results: the clear is counted for the job and difficulty.
    ASSERT_TRUE(popups->EndStory().IsOpen());
    EXPECT_TRUE(popups->EndStory().ClearFlag);
    Click(*popups->EndStory().Find("SkipButton"));
    ASSERT_TRUE(loop.RunUntilIdle(100000));
    ASSERT_TRUE(popups->Result().GoFlag);
    EXPECT_TRUE(
        StageGameManager::AccessPlayerData().Get_StageClearFlag(Job::Adventurer, StageDifficulty::Easy));
    EXPECT_EQ(StageGameManager::AccessPlayerData().PlayCount, 1);
    EXPECT_EQ(introScenes, 0);
    Click(*popups->Result().MainMenuBtn);
    EXPECT_EQ(introScenes, 1);
}

}  // namespace
