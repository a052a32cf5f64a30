// Items that change or leave after a number of spins on the grid, an item that leaves when it is
// hemmed in, and the changes by chance of an item itself or of its neighbours.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/turnchange/SpinEvent_Change_Percent_Item.h"
#include "effects/turnchange/SpinEvent_Change_Percent_Near_Item.h"
#include "effects/turnchange/SpinEvent_No_Near_Empty_Slot_RemoveSelf.h"
#include "effects/turnchange/SpinEvent_Turn_ChangeItem.h"
#include "effects/turnchange/SpinEvent_Turn_RemoveSelf.h"
#include "rulecore/ScopedRandomSources.h"
#include "tests/effects/EffectSpinFixture.h"

namespace {

class TurnChangeTest : public EffectSpinFixture {
protected:
    int32_t Count(ExperienceAct act) { return Data().ExperienceCount[act]; }
};

// ---- SpinEvent_Turn_ChangeItem ----------------------------------------------------------------

TEST_F(TurnChangeTest, TurnChangeItemChangesInItsThirdSpinOnTheGridIntoAFreshInstance) {
    auto& change = GiveEffect<SpinEvent_Turn_ChangeItem>(Item::Wood_Box);
    change.SelfEffect = Effect::Heart;
    change.Turn = 3;
    change.ChangeItem = Item::Key;
    WatchLastWords(Item::Wood_Box);
    auto box = At(Item::Wood_Box, 1, 1);
    // Spin by spin: the box's count, what stands on its slot, and the gold of the spin.
    struct Step {
        int32_t turn;
        Item standing;
        int32_t gold;
    };
    const Step steps[] = {{1, Item::Wood_Box, 1}, {2, Item::Wood_Box, 1}, {3, Item::Key, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.turn);
        const int32_t before = Data().GameMoney;
        if (step.turn == 1) {
            ASSERT_TRUE(Spin());
        } else {
            PlaceAgain(box, 1, 1);
            ASSERT_TRUE(SpinPlaced());
        }
        EXPECT_EQ(ItemAt(1, 1), step.standing);
        // Neither the old nor the new instance earns its own gold in the spin of the change.
        EXPECT_EQ(Data().GameMoney - before, step.gold);
        if (step.standing == Item::Wood_Box) {
            EXPECT_EQ(SlotAt(1, 1).TurnText, std::to_string(step.turn));
        }
    }
    EXPECT_FALSE(OwnsInstance(box));
    const std::shared_ptr<StageItemData> key = SlotAt(1, 1).StageItem;
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->TurnIndex, 0);
    EXPECT_EQ(key->Stack, 0);
    // A change is one removal without last words and one addition.
    EXPECT_EQ(LastWordsOf(Item::Wood_Box), 0);
    EXPECT_EQ(Count(ExperienceAct::Item_Remove), 1);
    EXPECT_EQ(Count(ExperienceAct::Item_Add), 1);
    EXPECT_EQ(Played(), (std::vector<PlayedAt>{{Effect::Heart, 1, 1}}));
}

// ---- SpinEvent_Turn_RemoveSelf ----------------------------------------------------------------

TEST_F(TurnChangeTest, TurnRemoveSelfPaysItsLastSpinsGoldAndThenLeavesWithItsLastWords) {
    struct Case {
        int32_t turn;
        std::vector<bool> onGrid;  // per spin: whether the item is shown
        int32_t leavesInSpin;      // 1-based
        std::string firstTurnText;
    };
    const Case cases[] = {
        {1, {true}, 1, ""},  // a single spin shows no count
        {2, {true, true}, 2, "1"},
        // Spins off the grid do not count: three spins owned, two of them on the grid.
        {2, {true, false, true}, 3, "1"},
    };
    auto& leave = GiveEffect<SpinEvent_Turn_RemoveSelf>(Item::Wood_Box);
    Record(Item::Wood_Box).SpinGold = 4;
    WatchLastWords(Item::Wood_Box);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Turn " << c.turn << ", " << c.onGrid.size() << " spins");
        leave.Turn = c.turn;
        Data().HaveItems.clear();
        lastWords.clear();
        auto box = Own(Item::Wood_Box);
        auto coin = Own(Item::Coin);  // something else is shown when the box sits a spin out
        for (size_t spin = 0; spin < c.onGrid.size(); ++spin) {
            const bool last = static_cast<int32_t>(spin) + 1 == c.leavesInSpin;
            const int32_t before = Data().GameMoney;
            if (c.onGrid[spin]) PlaceAgain(box, 1, 1);
            PlaceAgain(coin, 4, 3);
            ASSERT_TRUE(SpinPlaced());
            EXPECT_EQ(OwnsInstance(box), !last) << "spin " << spin + 1;
            EXPECT_EQ(LastWordsOf(Item::Wood_Box), last ? 1 : 0) << "spin " << spin + 1;
            // The box's 4 are paid in every spin it is shown, its last one included, exactly once.
            EXPECT_EQ(Data().GameMoney - before, (c.onGrid[spin] ? 4 : 0) + 1) << "spin " << spin + 1;
            if (last) {
                EXPECT_EQ(SlotAt(1, 1).Gold, 4);
            }
            if (spin == 0 && !last) {
                EXPECT_EQ(SlotAt(1, 1).TurnText, c.firstTurnText);
            }
        }
    }
    EXPECT_FALSE(SpinEvent_Turn_RemoveSelf{}.GetShowTurnFlag());
}

// ---- SpinEvent_No_Near_Empty_Slot_RemoveSelf --------------------------------------------------

TEST_F(TurnChangeTest, NoNearEmptySlotRemoveSelfLeavesOnlyWhenEveryExistingNeighbourIsTaken) {
    struct Case {
        const char* name;
        int32_t x, y;
        bool leaveOneEmpty;
        bool leaves;
    };
    const Case cases[] = {
        {"corner, three taken", 0, 0, false, true},     {"corner, one of three empty", 0, 0, true, false},
        {"edge, five taken", 0, 2, false, true},        {"edge, one of five empty", 4, 1, true, false},
        {"inside, eight taken", 2, 1, false, true},     {"inside, one of eight empty", 2, 2, true, false},
        {"far corner, three taken", 4, 3, false, true},
    };
    auto& leave = GiveEffect<SpinEvent_No_Near_Empty_Slot_RemoveSelf>(Item::Wood_Box);
    leave.SelfEffect = Effect::Heart;
    WatchLastWords(Item::Wood_Box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().HaveItems.clear();
        lastWords.clear();
        auto box = At(Item::Wood_Box, c.x, c.y);
        bool skipped = false;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const int32_t nx = c.x + dx;
                const int32_t ny = c.y + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= SlotMachine::Machine_X_Size ||
                    ny >= SlotMachine::Machine_Y_Size)
                    continue;
                if (c.leaveOneEmpty && !skipped) {
                    skipped = true;
                    continue;
                }
                At(Item::Coin, nx, ny);
            }
        }
        ASSERT_TRUE(Spin());
        EXPECT_EQ(OwnsInstance(box), !c.leaves);
        EXPECT_EQ(LastWordsOf(Item::Wood_Box), c.leaves ? 1 : 0);
    }
}

// ---- SpinEvent_Change_Percent_Item ------------------------------------------------------------

TEST_F(TurnChangeTest, ChangePercentItemChangesWhenTheDrawIsAtMostTheChance) {
    struct Case {
        float percent;
        float draw;
        bool changes;
    };
    const Case cases[] = {
        {50, 0.5f, true},  // a draw equal to the chance succeeds
        {50, 0.5001f, false}, {0, 0.0f, true},  {0, 0.0001f, false},
        {100, 1.0f, true},    {25, 0.2f, true}, {25, 0.3f, false},
    };
    auto& change = GiveEffect<SpinEvent_Change_Percent_Item>(Item::Wood_Box);
    change.SelfEffect = Effect::Heart;
    change.ChangeItem = Item::Key;
    WatchLastWords(Item::Wood_Box);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% at " << c.draw);
        change.Percent = c.percent;
        Data().HaveItems.clear();
        Data().ExperienceCount.clear();
        Views().effects.Clear();
        const int32_t before = Data().GameMoney;
        At(Item::Wood_Box, 1, 1);
        At(Item::Coin, 3, 3);
        auto script = ScopedRandomSources::Scripted({c.draw});
        ASSERT_TRUE(Spin());
        EXPECT_EQ(ItemAt(1, 1), c.changes ? Item::Key : Item::Wood_Box);
        EXPECT_EQ(Owned(Item::Wood_Box), c.changes ? 0 : 1);
        // The changed item loses this spin's gold; the Coin always pays.
        EXPECT_EQ(Data().GameMoney - before, c.changes ? 1 : 2);
        EXPECT_EQ(Count(ExperienceAct::Item_Remove), c.changes ? 1 : 0);
        EXPECT_EQ(Count(ExperienceAct::Item_Add), c.changes ? 1 : 0);
        EXPECT_EQ(LastWordsOf(Item::Wood_Box), 0);
        EXPECT_EQ(Played().size(), c.changes ? 1u : 0u);
    }
}

// ---- SpinEvent_Change_Percent_Near_Item -------------------------------------------------------

class ChangeNearTest : public TurnChangeTest {
protected:
    ChangeNearTest() : change(GiveEffect<SpinEvent_Change_Percent_Near_Item>(Item::Wood_Box)) {
        change.SelfEffect = Effect::Heart;
        change.TargetEffect = Effect::Blade;
        change.AddEffect = Effect::Shake;
        change.NearItems = {Item::Slime};
        change.ChangeItem = Item::Key;
    }
    void ThreeSlimes() {
        At(Item::Wood_Box, 1, 1);
        At(Item::Slime, 0, 0);
        At(Item::Slime, 0, 2);
        At(Item::Slime, 2, 1);
        At(Item::Coin, 1, 0);  // not listed: no draw for it
    }
    SpinEvent_Change_Percent_Near_Item& change;
};

TEST_F(ChangeNearTest, EveryListedNeighbourChangesInTwoStepsAtAHundredPercent) {
    change.Percent = 100;
    ThreeSlimes();
    ASSERT_TRUE(Spin());
    EXPECT_EQ(ItemAt(0, 0), Item::Key);
    EXPECT_EQ(ItemAt(0, 2), Item::Key);
    EXPECT_EQ(ItemAt(2, 1), Item::Key);
    EXPECT_EQ(ItemAt(1, 0), Item::Coin);
    EXPECT_EQ(Owned(Item::Slime), 0);
    EXPECT_EQ(Count(ExperienceAct::Item_Remove), 3);
    EXPECT_EQ(Count(ExperienceAct::Item_Add), 3);
    // Only the box and the Coin pay; the new Keys earn nothing in their first spin.
    EXPECT_EQ(Data().GameMoney, 2);
    std::vector<PlayedAt> expected;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{0, 2}, std::pair{2, 1}}) {
        expected.insert(
            expected.end(),
            {{Effect::Heart, 1, 1}, {Effect::Blade, x, y}, {Effect::Heart, 1, 1}, {Effect::Shake, x, y}});
    }
    EXPECT_EQ(Played(), expected);
}

TEST_F(ChangeNearTest, EachNeighbourHasItsOwnDrawAndNoTreasureFactor) {
    change.Percent = 50;
    ThreeSlimes();
    auto script = ScopedRandomSources::Scripted({0.2f, 0.7f, 0.5f});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(ItemAt(0, 0), Item::Key);
    EXPECT_EQ(ItemAt(0, 2), Item::Slime);
    EXPECT_EQ(ItemAt(2, 1), Item::Key);  // equal to the chance succeeds
}

TEST_F(ChangeNearTest, ChangingIntoATokenLeavesTheSlotEmptyWithoutAnAddEffect) {
    change.Percent = 100;
    change.ChangeItem = Item::SpinItem;
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(ItemAt(0, 0), Item::Null);
    EXPECT_EQ(Data().Spin_Item, 1);
    EXPECT_EQ(Data().HaveItems.size(), 1u);
    EXPECT_EQ(Played(),
              (std::vector<PlayedAt>{{Effect::Heart, 1, 1}, {Effect::Blade, 0, 0}, {Effect::Heart, 1, 1}}));
}

TEST_F(ChangeNearTest, ASecondStepPerNeighbourWaitsForTheLongestOfBoth) {
    // Self 0.1 s, target 0.2 s, add 0.5 s: per neighbour 0.2 s, then 0.5 s (the count is not set
    // to 0 between the two steps).
    change.Percent = 100;
    EXPECT_NEAR(SecondsWaited([this] { ThreeSlimes(); }), 3 * (0.2 + 0.5), 4.0 / 60);
}

}  // namespace
