/*
 * Covers the numbers kept by one owned item: how GetGold combines them, what is cleared before a
 * spin, where the turn counter stops and when two instances count as the same. Gold comes from the
 * catalogue's SpinGold plus both bonuses, times Multiple. Grouping depends on the show flags of
 * the item's spin effect, which the shared fixture sets differently for Key and Pig.
 */
#include "run/StageItemData.h"

#include <gtest/gtest.h>

#include <limits>

#include "RunContentFixture.h"
#include "run/StageGameData.h"

using StageItemDataTest = RunContentTest;

// The first read gives (3 + 2 + 1) x 1.5 = 9 and sets PlusGold to 0, so the second gives (3 + 1) x
// 1.5 = 6. GetGold changes the item, and an extra call loses the bonus for the next reader.
TEST_F(StageItemDataTest, GoldReadsTheOneSpinBonusOnlyOnce) {
    const StageGameData run;
    StageItemData slime(Item::Slime);  // SpinGold 3
    slime.PlusGold = 2;
    slime.EternalPlusGold = 1;
    slime.Multiple = 1.5f;
    EXPECT_EQ(slime.GetGold(run), 9);
    EXPECT_EQ(slime.PlusGold, 0);
    EXPECT_EQ(slime.GetGold(run), 6);
}

// -1 x 2.5 is -2.5 and becomes -2, where rounding down would give -3. Sums and products beyond
// int32_t must stop at its limits, because signed overflow and an out-of-range float conversion
// are undefined in C++.
TEST_F(StageItemDataTest, GoldTruncatesTowardZeroAndSaturates) {
    struct Case {
        int32_t plusGold;
        int32_t eternalPlusGold;
        float multiple;
        int32_t expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {1, 0, 7.9f, 7},
        {-1, 0, 2.5f, -2},
        {0, 0, 1.0f, 0},
        {kMax, kMax, 1.0f, kMax},  // the sum holds at the top
        {1000, 0, 1e30f, kMax},    // so does the product
        {std::numeric_limits<int32_t>::min(), -5, 1.0f, std::numeric_limits<int32_t>::min()},
    };
    const StageGameData run;
    for (const Case& c : cases) {
        // Coin adds no gold of its own, so the sum is exactly the two bonuses of the row.
        StageItemData coin(Item::Coin);  // SpinGold 0
        coin.PlusGold = c.plusGold;
        coin.EternalPlusGold = c.eternalPlusGold;
        coin.Multiple = c.multiple;
        EXPECT_EQ(coin.GetGold(run), c.expected)
            << c.plusGold << " + " << c.eternalPlusGold << " x " << c.multiple;
    }
}

// Flag, Multiple and PlusGold last for one spin; EternalPlusGold and Stack carry over. TurnIndex
// stops at 999 even when raised again.
TEST_F(StageItemDataTest, SpinResetAndTurnClamp) {
    StageItemData key(Item::Key);
    key.GetGoldFlag = true;
    key.Multiple = 3;
    key.PlusGold = 4;
    key.EternalPlusGold = 5;
    key.Stack = 6;
    key.Before_Spin_Setting();
    EXPECT_FALSE(key.GetGoldFlag);
    EXPECT_EQ(key.Multiple, 1.0f);
    EXPECT_EQ(key.PlusGold, 0);
    EXPECT_EQ(key.EternalPlusGold, 5);
    EXPECT_EQ(key.Stack, 6);

    key.TurnIndex = 998;
    key.AddTurnIndex();
    key.AddTurnIndex();
    EXPECT_EQ(key.TurnIndex, 999);
    EXPECT_NE(key.GetSpinEvent(), nullptr);
    EXPECT_EQ(key.GetDestroyEvent(), nullptr);
    EXPECT_EQ(StageItemData(Item::Slime).GetSpinEvent(), nullptr);
}

// A counter separates two instances only if the effect shows it. Key shows turns, so a different
// TurnIndex splits two Keys while a different Stack does not; for Pig it is the other way round.
TEST_F(StageItemDataTest, InstancesGroupUnlessAShownCounterDiffers) {
    struct Case {
        Item item;
        int32_t StageItemData::*counter;
        bool same;
    };
    const Case cases[] = {
        {Item::Slime, &StageItemData::TurnIndex, true},  // no spin effect: counters never matter
        {Item::Key, &StageItemData::TurnIndex, false},   // Key shows turns
        {Item::Key, &StageItemData::Stack, true},       {Item::Key, &StageItemData::EternalPlusGold, true},
        {Item::Pig, &StageItemData::Stack, false},  // Pig shows stacks
        {Item::Pig, &StageItemData::TurnIndex, true},
    };
    const StageGameData run;
    for (const Case& c : cases) {
        StageItemData a(c.item);
        StageItemData b(c.item);
        // Checked before the counter is changed, so a later false can only come from that one
        // counter.
        EXPECT_TRUE(a.GetSameFlag(b, run));
        b.*c.counter = 2;
        EXPECT_EQ(a.GetSameFlag(b, run), c.same) << EnumName(c.item);
    }
    // Different items stay apart even with equal counters.
    EXPECT_FALSE(StageItemData(Item::Slime).GetSameFlag(StageItemData(Item::Key), run));
}
