/*
 * Checks random draws from a range with float bounds, both as whole numbers and as floats.
 * Scripted sources replace the global ones for the length of a scope, so each draw has a known
 * result.
 */
#include "rulecore/MinMaxClass.h"

#include <gtest/gtest.h>

#include <vector>

#include "rulecore/ScopedRandomSources.h"
#include "rulecore/ScriptedRandom.h"

TEST(MinMaxClass, WholeNumbersStartAtMinTruncatedTowardZero) {
    struct Case {
        float min;
        float max;
        float v;
        int32_t expected;
    };
    // Candidates run from the truncated minimum up to the last whole number not above the maximum.
    // For -1.5 to 0 they are -1 and 0, and a draw of 0.6 over two candidates picks index 1, which
    // is 0.
    const Case cases[] = {
        {1.5f, 3.7f, 0.0f, 1},    {1.5f, 3.7f, 0.5f, 2},  {1.5f, 3.7f, 1.0f, 3},  // 1, 2, 3
        {2.0f, 2.0f, 0.0f, 2},    {2.0f, 2.0f, 1.0f, 2},                          // only 2
        {-1.5f, 0.0f, 0.0f, -1},  {-1.5f, 0.0f, 0.6f, 0},                         // -1, 0
        {-3.0f, -0.5f, 1.0f, -1},                                                 // -3, -2, -1
    };
    for (const Case& c : cases) {
        auto scope = ScopedRandomSources::Scripted({c.v});
        EXPECT_EQ(MinMaxClass(c.min, c.max).GetRanIntValue(), c.expected)
            << c.min << ".." << c.max << " v=" << c.v;
    }
}

// Truncating -1.5 gives -1, which already lies above -1.2, so there is no candidate and the start
// itself is returned. The one scripted value must still be there afterwards.
TEST(MinMaxClass, RangeWithoutWholeNumbersGivesTruncatedMinWithoutDrawing) {
    ScriptedRandom engine({0.5f});
    ScriptedRandom shuffle({});
    ScopedRandomSources scope(engine, shuffle);
    EXPECT_EQ(MinMaxClass(3.0f, 2.5f).GetRanIntValue(), 3);
    EXPECT_EQ(MinMaxClass(-1.5f, -1.2f).GetRanIntValue(), -1);
    EXPECT_EQ(engine.Remaining(), 1u);
}

TEST(MinMaxClass, FloatDrawAndBetweenIncludeBothEnds) {
    const MinMaxClass range(2.0f, 4.0f);
    auto scope = ScopedRandomSources::Scripted({0.0f, 1.0f});
    EXPECT_EQ(range.GetRanValue(), 2.0f);
    EXPECT_EQ(range.GetRanValue(), 4.0f);
    EXPECT_TRUE(range.GetBetweenValue(2.0f));
    EXPECT_TRUE(range.GetBetweenValue(4.0f));
    EXPECT_FALSE(range.GetBetweenValue(4.001f));
    EXPECT_FALSE(range.GetBetweenValue(1.999f));
}
