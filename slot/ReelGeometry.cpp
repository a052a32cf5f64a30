/*
 * Works on slot heights alone: Roll moves them round a ring 1000 units long, and StopKeys turns
 * the final heights into one slot index per key.
 */
#include "slot/ReelGeometry.h"

#include <cmath>

void ReelGeometry::Roll(std::array<float, kSlotCount>& positions, float distance) const {
    const float wrapLine = SlotPosition_Y.back();
    const float ringLength = 2.0f * SlotPosition_Y.front();
    for (float& y : positions) {
        // From -490 a move of 20 gives -510, which wraps to 490.
        y -= distance;
        while (y <= wrapLine) y += ringLength;
    }
}

std::array<int, ReelGeometry::kSlotCount> ReelGeometry::StopKeys(
    const std::array<float, kSlotCount>& positions) const {
    std::array<int, kSlotCount> slotOfKey{};
    std::array<bool, kSlotCount> taken{};
    for (int row = 0; row < kRowCount; ++row) {
        const float target = SlotPosition_Y[row + 1];
        int closest = 0;
        for (int i = 1; i < kSlotCount; ++i) {
            if (std::fabs(positions[i] - target) < std::fabs(positions[closest] - target)) closest = i;
        }
        // With slots at 290, 90, -110, -310 and 490, row 0 (target 300) finds slot 0 below it and
        // takes slot 4; adding kSlotCount keeps the index from going negative.
        if (positions[closest] < target) closest = (closest + kSlotCount - 1) % kSlotCount;
        slotOfKey[row + 1] = closest;
        taken[closest] = true;
    }
    // Normally exactly one slot is left; with more, the last in list order rests outside.
    for (int i = 0; i < kSlotCount; ++i) {
        if (!taken[i]) slotOfKey[kHiddenKey] = i;
    }
    return slotOfKey;
}
