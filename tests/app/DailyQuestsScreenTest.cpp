// The daily quests on the title screen, driven like a player through the real game: the quest
// button shows the held quests and the countdown of an empty place, an exchange swaps one quest
// for another, an item picture of a description explains itself, and a sign-in on a new day
// after a finished run opens the popup with the day's quests by itself.

#include "FreshSaves.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "engine/core/FixedCalendar.h"
#include "online/LoginManager.h"
#include "persistence/DataManager.h"
#include "presentation/IntroManager.h"
#include "presentation/IntroScene.h"
#include "presentation/Intro_OptionPopup.h"
#include "presentation/QuestClock.h"
#include "presentation/QuestPopup.h"
#include "presentation/ResultQuestPopup.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/UIManager.h"
#include "progression/ProfileStore.h"
#include "progression/QuestManager.h"
#include "run/StageGameData.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace {

constexpr engine::LocalDateTime kEvening{2026, 3, 14, 21, 30, 0};

Player_Quest Held(Quest quest, int32_t count, bool refresh) {
    Player_Quest held;
    held.quest = quest;
    held.Count = count;
    held.RefreshFlag = refresh;
    return held;
}

class DailyQuestsScreenTest : public FreshProcessTest {
protected:
    void SetUp() override {
        FreshSaves::Empty();
        Forget();
        QuestClock::Use(&clock);
    }
    void TearDown() override {
        game.reset();
        QuestClock::Use(nullptr);
        Forget();
    }

    // What a new process holds before it reads its saves, its sign-in still to come.
    static void Forget() {
        FreshProcessTest::Forget();
        LoginManager::InitialFlag() = false;
    }

    void Start() {
        LaunchOptions options;
        options.offscreen = true;
        game = CreateGame(FreshSaves::With(options));
        game->Run(5);
        ASSERT_NE(Intro(), nullptr);
    }

    IntroScene* Intro() { return dynamic_cast<IntroScene*>(game->Scenes().Current()); }
    QuestPopup& Popup() { return *Intro()->Quest_Popup(); }
    QuestBox& Box(size_t i) { return *Popup().Boxes.at(i); }
    static PlayerData& Profile() { return StageGameManager::AccessPlayerData(); }
    static std::vector<Player_Quest>& Quests() { return Profile().PlayerQuestData.Quests; }

    void OpenFromTitle() {
        Click(*game, *Intro()->Root().Find("QuestButton"));
        game->Run(10);  // past the opening fade, so presses land where the boxes are drawn
        ASSERT_TRUE(Popup().IsOpen());
    }

    static void ExpectShows(QuestBox& box, const Player_Quest& quest) {
        const QuestData& record = QuestManager::Instance().GetQuestData(quest.quest);
        ASSERT_TRUE(box.PlayerQuest.has_value());
        EXPECT_EQ(box.PlayerQuest->quest, quest.quest);
        EXPECT_TRUE(box.ShowQuestObj->IsActive());
        EXPECT_FALSE(box.WaitNextQuestObj->IsActive());
        EXPECT_EQ(box.NameText->Text(), record.Name);
        EXPECT_EQ(box.PlusEXPText->Text(), "보상 " + std::to_string(record.PlusEXP) + "exp");
        EXPECT_EQ(box.ProgressText->Text(),
                  std::to_string(quest.Count) + "/" + std::to_string(record.Target()));
        EXPECT_EQ(box.ResetBtn->IsActive(), quest.RefreshFlag);
    }

    engine::FixedCalendar clock{kEvening};
};

TEST_F(DailyQuestsScreenTest, TheQuestButtonShowsTheHeldQuestsAndCountsDownEveryFrameForAnEmptyPlace) {
    Start();
    ASSERT_FALSE(Popup().IsOpen()) << "a profile without a finished run draws no quests";
    engine::LocalDateTime morning = kEvening;
    morning.hour = 9;
    Profile().PlayerQuestData.QuestTime = morning;
    Quests() = {Held(Quest::Destroy_Monster, 7, true), Held(Quest::Spin, 0, false)};
    OpenFromTitle();
    MaybeSave(*game, "quests.png");

    ExpectShows(Box(0), Quests()[0]);
    ExpectShows(Box(1), Quests()[1]);
    EXPECT_TRUE(Box(0).Progress_Fill->IsActive()) << "7 of 20 fills part of the bar";
    EXPECT_FALSE(Box(1).Progress_Fill->IsActive()) << "nothing done, nothing filled";
    EXPECT_NE(Box(0).DescriptionText->Text().find("<link=Slime>"), std::string::npos)
        << "the description is built with its item links: " << Box(0).DescriptionText->Text();

    // The third place waits for tomorrow's quests, and its countdown follows the clock.
    QuestBox& waiting = Box(2);
    EXPECT_FALSE(waiting.PlayerQuest.has_value());
    EXPECT_FALSE(waiting.ShowQuestObj->IsActive());
    EXPECT_TRUE(waiting.WaitNextQuestObj->IsActive());
    EXPECT_FALSE(waiting.ResetBtn->IsActive());
    EXPECT_EQ(waiting.TimeText->Text(), "다음 퀘스트 남은 시간\n2h 30m 0s");
    clock.Set({2026, 3, 14, 23, 58, 55});
    game->RunFrame();
    EXPECT_EQ(waiting.TimeText->Text(), "다음 퀘스트 남은 시간\n0h 1m 5s");
    clock.Set({2026, 3, 14, 23, 58, 56});
    game->RunFrame();
    EXPECT_EQ(waiting.TimeText->Text(), "다음 퀘스트 남은 시간\n0h 1m 4s");

    // The back key closes it like every other popup of the title.
    game->Inject({engine::InputEventType::Back, {}});
    game->RunFrame();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_TRUE(Intro()->Ui()->OpenPopups.empty());
}

TEST_F(DailyQuestsScreenTest, EveryAuthoredQuestFitsTheBoxesOfBothQuestPopups) {
    Start();
    QuestBox& box = Box(0);
    auto& result = Intro()->Root().AddChild<ResultQuestBox>("ResultQuestBox");
    const float scale = game->CanvasScale();
    const auto expectFits = [&](engine::Label& label, bool wraps, const std::string& what) {
        // A wrapping text is measured at its width and must keep to its height; a single line
        // must keep to its width.
        const engine::Vec2 room = wraps ? label.Parent()->Rect().sizeDelta : label.Rect().sizeDelta;
        const engine::Vec2 taken = label.Painter().Measure(game->Fonts(), label.Text(), label.Style(),
                                                           wraps ? room.x : 10000.0f, scale);
        if (wraps) {
            EXPECT_LE(taken.y, room.y) << what << ": " << label.Text();
        } else {
            EXPECT_LE(taken.x, room.x) << what << ": " << label.Text();
        }
    };
    const auto& records = QuestManager::Instance().QuestDatas;
    ASSERT_EQ(records.size(), size_t(EnumCount<Quest>()) - 1) << "a record per quest (End is none)";
    for (const auto& [quest, record] : records) {
        box.Setting(Held(quest, record.Target(), true));
        result.Setting(Held(quest, record.Target(), false), record.Target());
        for (const auto& [where, name, description, progress] :
             {std::tuple{"quest box", box.NameText, box.DescriptionText, box.ProgressText},
              std::tuple{"result box", result.NameText, result.DescriptionText, result.ProgressText}}) {
            expectFits(*name, false, where);
            expectFits(*description, true, where);
            expectFits(*progress, false, where);
        }
    }
}

TEST_F(DailyQuestsScreenTest, AnExchangeSwapsInAQuestNeitherRemovedNorHeldAndIsNotSavedAtOnce) {
    Start();
    int saves = 0;
    const ProfileStore::Writer previous = ProfileStore::SetWriter([&saves](const PlayerData&) { ++saves; });
    // Many exchanges, each with the exchange given back: every draw must avoid the same quests.
    for (int round = 0; round < 40; ++round) {
        Quests() = {Held(Quest::Spin, 12, true), Held(Quest::Add_Meat, 3, true),
                    Held(Quest::Destroy_Box, 0, true)};
        if (round == 0) {
            OpenFromTitle();
        } else {
            Popup().Open();
            game->RunFrame();
        }
        const Quest removed = Quests()[1].quest;
        Click(*game, *Box(1).ResetBtn);

        ASSERT_EQ(Quests().size(), 3u);
        EXPECT_EQ(Quests()[0].quest, Quest::Spin);
        EXPECT_EQ(Quests()[1].quest, Quest::Destroy_Box) << "the others move up";
        const Player_Quest& fresh = Quests()[2];
        EXPECT_NE(fresh.quest, removed);
        EXPECT_NE(fresh.quest, Quest::Spin);
        EXPECT_NE(fresh.quest, Quest::Destroy_Box);
        EXPECT_NE(fresh.quest, Quest::End);
        EXPECT_EQ(fresh.Count, 0);
        EXPECT_FALSE(fresh.RefreshFlag) << "an exchanged quest is not exchanged again today";
        // The box shows the new quest without its button; the other boxes stay as they were.
        ExpectShows(Box(1), fresh);
        EXPECT_FALSE(Box(1).ResetBtn->IsActive());
        EXPECT_EQ(Box(0).PlayerQuest->quest, Quest::Spin);
        EXPECT_EQ(Box(2).PlayerQuest->quest, Quest::Destroy_Box);
        if (HasFailure()) break;
    }
    EXPECT_EQ(saves, 0) << "the exchange is saved with the profile's next save";
    ProfileStore::SetWriter(previous);
}

TEST_F(DailyQuestsScreenTest, APictureInADescriptionExplainsItsItemWhilePressed) {
    Start();
    Quests() = {Held(Quest::Add_Meat, 0, true)};
    OpenFromTitle();
    const engine::Label& description = *Box(0).DescriptionText;
    std::optional<engine::Vec2> link;
    const engine::RectF bounds = description.ScreenBounds();
    for (float y = bounds.y; y < bounds.y + bounds.h && !link; y += 2)
        for (float x = bounds.x; x < bounds.x + bounds.w && !link; x += 2)
            if (description.LinkAt({x, y}) == "Meat") link = engine::Vec2{x, y};
    ASSERT_TRUE(link) << description.Text();

    game->Inject({engine::InputEventType::PointerDown, *link});
    game->RunFrame();
    ASSERT_EQ(ShowItemInfo::OpenPanels().size(), 1u);
    EXPECT_EQ(Box(0).New_ItemInfo, ShowItemInfo::OpenPanels().back());
    game->Run(5);  // well under the second that makes a panel stay
    game->Inject({engine::InputEventType::PointerUp, *link});
    game->RunFrame();
    EXPECT_TRUE(ShowItemInfo::OpenPanels().empty()) << "a short press shows the item only while held";
    EXPECT_TRUE(Popup().IsOpen());
}

TEST_F(DailyQuestsScreenTest, ASignInOnANewDayAfterAFinishedRunOpensTheDaysQuests) {
    // Yesterday's profile with a finished run and its quests all paid, kept on disk.
    Start();
    Profile().PlayCount = 1;
    Profile().PlayerQuestData.QuestTime = {2026, 3, 13, 18, 0, 0};
    DataManager::SaveLocalPlayerData();
    game.reset();
    Forget();

    // The next process signs in on the evening after.
    Start();
    ASSERT_TRUE(Popup().IsOpen());
    ASSERT_EQ(Quests().size(), 3u);
    std::set<Quest> drawn;
    for (size_t i = 0; i < 3; ++i) {
        ExpectShows(Box(i), Quests()[i]);
        EXPECT_TRUE(Quests()[i].RefreshFlag);
        drawn.insert(Quests()[i].quest);
    }
    EXPECT_EQ(drawn.size(), 3u) << "three different quests";
    EXPECT_EQ(Profile().PlayerQuestData.QuestTime, kEvening);
    Click(*game, Popup().CloseButton());
    EXPECT_FALSE(Popup().IsOpen());

    // Back at the title the same day nothing is drawn again; the next day it is.
    game->Scenes().Load(IntroScene::kName);
    game->Run(5);
    EXPECT_FALSE(Popup().IsOpen());
    // (A popup holds back the title's own draw, so the day's quests come with the entry.)
    Intro()->Options()->Open();
    clock.Set({2026, 3, 15, 0, 0, 1});
    game->Scenes().Load(IntroScene::kName);
    game->Run(5);
    EXPECT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Profile().PlayerQuestData.QuestTime, clock.Now());
}

TEST_F(DailyQuestsScreenTest, BeforeTheFirstFinishedRunAnEmptyPlaceSaysWhatBringsTheQuests) {
    Start();
    OpenFromTitle();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Box(i).WaitNextQuestObj->IsActive());
        EXPECT_EQ(Box(i).TimeText->Text(), QuestBox::kBeforeFirstRunText) << "no countdown to nothing";
    }
}

// A day that begins while the title is shown brings its quests there, as entering the title
// would: an empty place never sits at "0h 0m 0s". Under another popup they wait until it closes.
TEST_F(DailyQuestsScreenTest, ANewDayBeginningOnTheTitleDrawsItsQuestsThereAndThen) {
    struct Case {
        const char* what;
        bool questPopupOpen;  // else the options are open over the title
    };
    for (const Case c : {Case{"the quest popup open", true}, Case{"the options open", false}}) {
        SCOPED_TRACE(c.what);
        clock.Set(kEvening);
        Start();
        Profile().PlayCount = 1;
        Profile().PlayerQuestData.QuestTime = kEvening;
        Quests() = {Held(Quest::Spin, 3, false)};
        if (c.questPopupOpen) {
            OpenFromTitle();
            clock.Set({2026, 3, 14, 23, 59, 59});
            game->RunFrame();
            EXPECT_EQ(Box(1).TimeText->Text(), "다음 퀘스트 남은 시간\n0h 0m 1s");
        } else {
            Intro()->Options()->Open();
        }
        const engine::LocalDateTime midnight{2026, 3, 15, 0, 0, 0};
        clock.Set(midnight);
        game->Run(2);
        if (!c.questPopupOpen) {
            EXPECT_EQ(Quests().size(), 1u) << "nothing is drawn behind the options";
            game->Inject({engine::InputEventType::Back, {}});
            game->Run(2);
        }
        ASSERT_TRUE(Popup().IsOpen());
        ASSERT_EQ(Quests().size(), 3u);
        EXPECT_TRUE(Quests()[0].RefreshFlag) << "the held quest may be exchanged again today";
        for (size_t i = 0; i < 3; ++i) ExpectShows(Box(i), Quests()[i]);
        EXPECT_EQ(Profile().PlayerQuestData.QuestTime, midnight);
        Profile() = PlayerData();
        ASSERT_TRUE(DataManager::LoadLocalPlayerData());
        EXPECT_EQ(Quests().size(), 3u) << "and saved";
        game.reset();
        Forget();
    }
}

}  // namespace
