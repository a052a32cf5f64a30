#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "slot/ReelGeometry.h"

namespace {

using Positions = std::array<float, ReelGeometry::kSlotCount>;
using Keys = std::array<int, ReelGeometry::kSlotCount>;

Positions RolledFromRest(float distance) {
    const ReelGeometry geometry;
    Positions positions{500, 300, 100, -100, -300};
    geometry.Roll(positions, distance);
    return positions;
}

TEST(ReelGeometryTest, RollWrapsSlotsThatReachTheWrapLine) {
    // 800 down from rest: a slot landing exactly on -500 jumps to the top, others wrap once.
    EXPECT_EQ(RolledFromRest(800), (Positions{-300, 500, 300, 100, -100}));
    // A long roll wraps as often as frame-by-frame steps over the same distance would.
    EXPECT_EQ(RolledFromRest(2600), (Positions{-100, -300, 500, 300, 100}));
}

struct StopCase {
    float rolled;  // distance rolled from rest
    Keys slotOfKey;
};

void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << "rolled " << stop.rolled;
}

class ReelStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ReelStopTest, SlotUnderEachKeyFollowsFromTheRoll) {
    const ReelGeometry geometry;
    EXPECT_EQ(geometry.StopKeys(RolledFromRest(GetParam().rolled)), GetParam().slotOfKey);
}

INSTANTIATE_TEST_SUITE_P(Rolls, ReelStopTest,
                         ::testing::Values(
                             // At rest every slot keeps its own key; slot 0 stays outside.
                             StopCase{0, {0, 1, 2, 3, 4}},
                             // Slightly below the rows: the slot above is taken, so the reel
                             // settles downwards and the last slot ends outside.
                             StopCase{50, {4, 0, 1, 2, 3}},
                             // Slightly above the rows: those slots settle down into them.
                             StopCase{150, {4, 0, 1, 2, 3}},
                             // Halfway between two rows: the tie goes to the first slot in list
                             // order, which lies above.
                             StopCase{100, {4, 0, 1, 2, 3}},
                             // One slot has wrapped to the top and comes back into row 0.
                             StopCase{250, {3, 4, 0, 1, 2}}, StopCase{2600, {2, 3, 4, 0, 1}}));

}  // namespace
