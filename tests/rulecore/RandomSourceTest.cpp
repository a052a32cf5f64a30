/*
 * Checks the random sources from the single generator up to the global pair. A scripted source
 * turns listed values into draws and then continues with a seeded generator, which in turn must
 * repeat its stream for the same seed. The global engine and shuffle sources can be seeded
 * together or replaced for the length of a scope, and scopes must end in reverse order of their
 * creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "rulecore/RandomSources.h"
#include "rulecore/ScopedRandomSources.h"
#include "rulecore/ScriptedRandom.h"
#include "rulecore/SeededRandom.h"

namespace {

// One scripted value v and the integer expected from the half-open range [a, b).
struct IntCase {
    float v;
    int32_t a;
    int32_t b;
    int32_t expected;
};

// The float counterpart, where b itself can be drawn.
struct FloatCase {
    float v;
    float a;
    float b;
    float expected;
};

}  // namespace

TEST(ScriptedRandom, MapsEachValueOntoIntegerRanges) {
    // The result is a plus the whole part of v times the width: 0.999 x 4 is 3.996 and gives 3,
    // and 0.5 over [-4, 0) gives -4 + 2 = -2.
    const IntCase cases[] = {
        {0.0f, 2, 5, 2},  // v = 0 is the low end
        {1.0f, 2, 5, 4},  // v = 1 would be b; clamped to b - 1
        {0.5f, 0, 4, 2},   {0.999f, 0, 4, 3}, {0.5f, -4, 0, -2}, {0.7f, 5, 5, 5},  // empty range gives a
        {0.7f, 6, 3, 6},                                                           // inverted range gives a
        {1.5f, 0, 10, 9},  // script values outside [0, 1] are clamped
        {-0.5f, 0, 10, 0},
    };
    for (const IntCase& c : cases) {
        // A new source per case keeps each draw on its own scripted value.
        ScriptedRandom random({c.v});
        EXPECT_EQ(random.Range(c.a, c.b), c.expected) << "v=" << c.v << " [" << c.a << ", " << c.b << ")";
    }
}

TEST(ScriptedRandom, MapsEachValueOntoFloatRangesWithBothEnds) {
    const FloatCase cases[] = {
        {0.0f, 2.0f, 4.0f, 2.0f}, {1.0f, 2.0f, 4.0f, 4.0f}, {0.25f, -1.0f, 1.0f, -0.5f}};
    for (const FloatCase& c : cases) {
        ScriptedRandom random({c.v});
        EXPECT_FLOAT_EQ(random.Range(c.a, c.b), c.expected) << "v=" << c.v;
    }
    ScriptedRandom value({0.0f, 1.0f});
    EXPECT_EQ(value.Value(), 0.0f);
    EXPECT_EQ(value.Value(), 1.0f);
}

TEST(ScriptedRandom, EveryCallTakesOneValueThenTheSeededFallbackContinues) {
    ScriptedRandom random({0.9f, 0.5f}, 42);
    EXPECT_EQ(random.Range(3, 3), 3);  // consumes 0.9 although the range is empty
    EXPECT_EQ(random.Range(0, 10), 5);
    EXPECT_EQ(random.Remaining(), 0u);

    // The reference starts at the beginning of the stream for seed 42. The draws match only if the
    // fallback was left untouched while scripted values remained.
    SeededRandom reference(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(0, 1000), reference.Range(0, 1000));
    EXPECT_EQ(random.Value(), reference.Value());
}

TEST(SeededRandom, SameSeedSameStreamAndRangesKeepTheirEnds) {
    SeededRandom first(7);
    SeededRandom second(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // Both generators make the same calls in the same order, an integer and then a float,
        // because a skipped call on one side would shift its stream.
        const int32_t drawn = first.Range(-2, 3);
        ASSERT_EQ(drawn, second.Range(-2, 3));
        ASSERT_GE(drawn, -2);
        ASSERT_LT(drawn, 3);
        sawLow = sawLow || drawn == -2;
        // The upper bound 3 is excluded, so 2 is the highest value that can appear.
        sawHigh = sawHigh || drawn == 2;
        const float f = first.Range(1.0f, 2.0f);
        ASSERT_EQ(f, second.Range(1.0f, 2.0f));
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(first.Range(4, 4), 4);
    // An inverted range behaves like an empty one and gives its first argument.
    EXPECT_EQ(first.Range(9, 1), 9);
}

TEST(SeededRandom, SpherePointsHaveUnitLength) {
    SeededRandom random(3);
    for (int i = 0; i < 100; ++i) {
        const Vector3 p = random.OnUnitSphere();
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0f, 1e-5f);
    }
    // A point takes two values here. At height 1 the circle around the axis has radius zero, so x
    // is near 0 whatever the second value is.
    ScriptedRandom scripted({1.0f, 0.0f});  // height 1: the north pole
    const Vector3 pole = scripted.OnUnitSphere();
    EXPECT_FLOAT_EQ(pole.z, 1.0f);
    EXPECT_NEAR(pole.x, 0.0f, 1e-6f);
}

TEST(RandomSources, ScopesNestAndRestoreAndSeedReproduces) {
    RandomSources::Seed(99);
    const int32_t firstDraw = RandomSources::Engine().Range(0, 1000000);
    const int32_t firstShuffle = RandomSources::Shuffle().Range(0, 1000000);
    // Seeding again must rewind both sources, not just the engine.
    RandomSources::Seed(99);
    EXPECT_EQ(RandomSources::Engine().Range(0, 1000000), firstDraw);
    EXPECT_EQ(RandomSources::Shuffle().Range(0, 1000000), firstShuffle);
    EXPECT_EQ(RandomSources::LastSeed(), 99u);

    // The address is kept so that the last check can tell that the very same source is back, not
    // just an equal one.
    RandomSource& own = RandomSources::Engine();
    {
        ScriptedRandom outerEngine({0.0f});
        ScriptedRandom outerShuffle({});
        ScopedRandomSources outer(outerEngine, outerShuffle);
        EXPECT_EQ(&RandomSources::Engine(), &outerEngine);
        {
            auto inner = ScopedRandomSources::Scripted({1.0f});
            // A value of 1 over [0, 10) is clamped to 9, which shows that the inner script is the
            // one in use.
            EXPECT_EQ(RandomSources::Engine().Range(0, 10), 9);
        }
        EXPECT_EQ(&RandomSources::Engine(), &outerEngine);
        EXPECT_EQ(&RandomSources::Shuffle(), &outerShuffle);
    }
    EXPECT_EQ(&RandomSources::Engine(), &own);
}
