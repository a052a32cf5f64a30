// The gold counter's presentation: groups by amount, smallest first, a rising coin sound per group,
// crediting by each group's count-up, and a counter that ends on the run's gold. And the item
// presentation's grouping and boxes.

#include "presentation/GoldUIManager.h"
#include "presentation/ItemUIManager.h"
#include "presentation/SoundBackend.h"
#include "presentation/SoundManager.h"

#include "controller/StageGameManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"
#include "run/StageGameData.h"
#include "tests/support/TestContent.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <string>

namespace {

// Tells which coin sound was asked for, in order.
class CoinEar final : public SoundBackend {
public:
    int PlayEffect(const engine::SoundClip& clip, float) override {
        for (const auto& [name, stored] : clips)
            if (&stored == &clip) heard.push_back(name);
        return int(heard.size());
    }
    bool IsEffectPlaying(int) const override { return false; }
    void PlayMusic(const engine::SoundClip&, float) override {}
    void SetMusicMuted(bool) override {}
    const engine::SoundClip* FindClip(std::string_view name) override { return &clips[std::string(name)]; }

    std::map<std::string, engine::SoundClip> clips;
    std::vector<std::string> heard;
};

UpGoldClass Entry(int32_t gold, float x = 0, bool shown = true) {
    return {gold, {x, 0}, shown};
}

struct GoldFixture : ::testing::Test {
    GoldFixture() {
        StageGameManager::AccessGameData().Reset();
        sound = &root->AddChild<SoundManager>(ear, profile);
        gold = &root->AddChild<GoldUIManager>(loop.Tasks());
        counter = &root->AddChild<engine::Label>("Counter");
        counter->Rect().anchoredPosition = {0, 800};
        gold->MainGoldText = counter;
        root->LayoutTree({-540, -960, 1080, 1920}, engine::Affine2{});
    }
    ~GoldFixture() override { StageGameManager::AccessGameData().Reset(); }

    // Runs the presentation to its end; returns the frames it took.
    int Present(std::vector<UpGoldClass> entries) {
        const engine::TaskHandle task = loop.Tasks().Start(owner, gold->UpGoldAsync(std::move(entries)));
        int frames = 0;
        while (!task.Done() && frames < 10000) {
            loop.Tick();
            ++frames;
        }
        return frames;
    }
    void Settle() {
        for (int i = 0; i < 600 && gold->RunningCountUps() > 0; ++i) loop.Tick();
    }
    int32_t Money() const { return StageGameManager::AccessGameData().GameMoney; }
    size_t ShownLabels() const {
        size_t shown = 0;
        for (const GoldText* label : gold->TextList) shown += label->IsActive() ? 1 : 0;
        return shown;
    }

    TestContent content;
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    engine::TaskOwner owner;
    CoinEar ear;
    PlayerData profile;
    std::shared_ptr<engine::Node> root = std::make_shared<engine::Node>("Root");
    SoundManager* sound = nullptr;
    GoldUIManager* gold = nullptr;
    engine::Label* counter = nullptr;
};

}  // namespace

struct GroupCase {
    const char* name;
    std::vector<int32_t> amounts;
    std::vector<int32_t> groupOrder;  // the amount of each group, as shown
    std::vector<std::string> sounds;  // one per group
};

class GoldGrouping : public GoldFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GoldGrouping, GroupsPlaySmallestFirstWithRisingCoinsAndCreditTheirSum) {
    const GroupCase& c = GetParam();
    std::vector<UpGoldClass> entries;
    for (size_t i = 0; i < c.amounts.size(); ++i) entries.push_back(Entry(c.amounts[i], float(i) * 200));

    const auto groups = GoldUIManager::GroupByGold(entries);
    ASSERT_EQ(groups.size(), c.groupOrder.size());
    for (size_t k = 0; k < groups.size(); ++k) {
        for (const UpGoldClass& e : groups[k]) EXPECT_EQ(e.Gold, c.groupOrder[k]);
    }

    Present(entries);
    EXPECT_EQ(ear.heard, c.sounds);
    Settle();
    EXPECT_EQ(Money(), std::accumulate(c.amounts.begin(), c.amounts.end(), 0));
    EXPECT_EQ(counter->Text(), std::string(GoldUIManager::SpriteCoinStr) + std::to_string(Money()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoldGrouping,
    ::testing::Values(
        GroupCase{"FiveThreeFiveTen", {5, 3, 5, 10}, {3, 5, 10}, {"Coin_1", "Coin_2", "Coin_3"}},
        GroupCase{"TwoFivesAndTwelve", {5, 12, 5}, {5, 12}, {"Coin_1", "Coin_2"}},
        GroupCase{"NegativeFirst", {4, -2}, {-2, 4}, {"Coin_1", "Coin_2"}},
        GroupCase{
            "NineAmountsEndOnCoin8",
            {9, 8, 7, 6, 5, 4, 3, 2, 1},
            {1, 2, 3, 4, 5, 6, 7, 8, 9},
            {"Coin_1", "Coin_2", "Coin_3", "Coin_4", "Coin_5", "Coin_6", "Coin_7", "Coin_8", "Coin_8"}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST_F(GoldFixture, AGroupShowsOneLabelPerEntryAndItsCountUpCreditsTheGroupTotal) {
    std::vector<UpGoldClass> entries{Entry(5, 0), Entry(3, 200), Entry(5, 400, false), Entry(10, 600)};
    const engine::TaskHandle task = loop.Tasks().Start(owner, gold->UpGoldAsync(entries));
    std::vector<size_t> shownPerGroup;  // the most labels seen at once while each sound was the last
    std::vector<int32_t> moneyAtGroupStart;
    size_t sounds = 0;
    while (!task.Done()) {
        loop.Tick();
        if (ear.heard.size() != sounds) {
            sounds = ear.heard.size();
            shownPerGroup.push_back(0);
            moneyAtGroupStart.push_back(Money());
        }
        if (!shownPerGroup.empty()) shownPerGroup.back() = std::max(shownPerGroup.back(), ShownLabels());
    }
    // The hidden 5 shows no label but is credited with its group.
    EXPECT_EQ(shownPerGroup, (std::vector<size_t>{1, 1, 1}));
    ASSERT_GE(gold->TextList.size(), 2u);  // the group of 5 prepared two labels
    // Crediting lags one group behind: the 3 is in the run by the time the 10 starts.
    EXPECT_EQ(moneyAtGroupStart[0], 0);
    EXPECT_EQ(moneyAtGroupStart[2], 3);
    Settle();
    EXPECT_EQ(Money(), 23);
    EXPECT_EQ(ShownLabels(), 0u);
    EXPECT_FALSE(gold->PlusGoldText->IsActive());
}

TEST_F(GoldFixture, TheCounterEndsOnTheRunsGoldAlsoWhenTheRunChangedMeanwhile) {
    Present({Entry(7), Entry(9)});
    StageGameManager::AccessGameData().GameMoney += 100;  // e.g. an instalment paid during the count-up
    Settle();
    EXPECT_EQ(Money(), 116);
    EXPECT_EQ(counter->Text(), std::string(GoldUIManager::SpriteCoinStr) + "116");
}

TEST_F(GoldFixture, AnEmptyListEndsAfterOneFrameSilentlyAndCreditsNothing) {
    EXPECT_EQ(Present({}), 1);
    EXPECT_TRUE(ear.heard.empty());
    EXPECT_EQ(gold->RunningCountUps(), 0);
    EXPECT_EQ(Money(), 0);
}

TEST_F(GoldFixture, LabelsRiseOntoTheirSlotThenFlyIntoTheCounter) {
    const engine::TaskHandle task = loop.Tasks().Start(owner, gold->UpGoldAsync({Entry(4, 200)}));
    for (int i = 0; i < 3; ++i) loop.Tick();  // two fixed steps of the rise
    GoldText& label = *gold->TextList.at(0);
    const engine::Vec2 first = label.Rect().anchoredPosition;
    EXPECT_GT(first.y, 0.0f);  // still above the slot
    EXPECT_LT(first.y, GoldUIManager::Setting_Y_Pos);
    EXPECT_LT(label.text->Style().color.a, 255);
    float highest = 0;
    while (!task.Done()) {
        loop.Tick();
        if (label.IsActive()) highest = std::max(highest, label.Rect().anchoredPosition.y);
    }
    // The flight ends at the counter, 800 units up; the total label then drops into it.
    EXPECT_GT(highest, 700.0f);
    EXPECT_FALSE(label.IsActive());
    EXPECT_TRUE(gold->PlusGoldText->IsActive());
    EXPECT_FLOAT_EQ(gold->PlusGoldText->Rect().anchoredPosition.y,
                    800.0f + GoldUIManager::PlusGold_Setting_Y_Pos);
}

TEST_F(GoldFixture, WithoutASoundManagerTheCoinsAreOnlyLogged) {
    sound->Destroy();
    root->RemoveDestroyed();
    ASSERT_EQ(SoundManager::Instance(), nullptr);
    Present({Entry(2)});
    Settle();
    EXPECT_EQ(Money(), 2);
}

TEST(ItemUIManager, GroupsByItemInOrderOfFirstAppearanceAndShowsOneBoxPerEntry) {
    TestContent content;
    content.AddItem(Item::Slime);
    content.AddItem(Item::Coin);
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    engine::TaskOwner owner;
    auto root = std::make_shared<engine::Node>("Root");
    ItemUIManager& items = root->AddChild<ItemUIManager>();

    const std::vector<UpItemClass> entries{
        {Item::Slime, {0, 0}}, {Item::Coin, {200, 0}}, {Item::Slime, {400, 0}, false}};
    const auto groups = ItemUIManager::GroupByItem(entries);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[0][0].item, Item::Slime);
    EXPECT_EQ(groups[1][0].item, Item::Coin);

    const engine::TaskHandle task = loop.Tasks().Start(owner, items.UpItemAsync(entries));
    size_t mostShown = 0;
    while (!task.Done()) {
        loop.Tick();
        size_t shown = 0;
        for (const ItemBox* box : items.Boxes) shown += box->IsActive() ? 1 : 0;
        mostShown = std::max(mostShown, shown);
    }
    // Both Slimes at once, the hidden one too: item entries always show.
    EXPECT_EQ(mostShown, 2u);
    for (const ItemBox* box : items.Boxes) EXPECT_FALSE(box->IsActive());
    // Rise (1/5 s), hold 0.5 s, sink (1/5 s) per group: about 1.8 s for two groups.
    EXPECT_NEAR(loop.Time().time, 1.8, 0.15);
}
