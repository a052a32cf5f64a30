#pragma once
// The arithmetic of a reel's ring: where its five slots stand while it rolls and which of them
// come to rest in which row when it stops. Kept apart from SlotReel so that the stopping rule,
// which decides which slot ends outside the window, can be read and tested on plain numbers.

#include <array>

struct ReelGeometry {
    static constexpr int kSlotCount = 5;  // physical slots on one reel
    static constexpr int kRowCount = 4;   // slots of one reel inside the window
    static constexpr int kHiddenKey = 0;  // Showslot key of the slot outside the window

    // SlotPosition_Y: rest position of each Showslot key (rows 0..3 rest at keys 1..4) and, last,
    // the line below which a rolling slot wraps to the top.
    std::array<float, kSlotCount + 1> SlotPosition_Y{500, 300, 100, -100, -300, -500};

    // Moves every position down by `distance`; a slot at or below the wrap line jumps up by twice
    // the first entry, so the five slots circulate. A long move wraps as often as a frame-by-frame
    // roll over the same distance would have.
    void Roll(std::array<float, kSlotCount>& positions, float distance) const;

    // Which slot index rests under each Showslot key, given where the slots stand when the reel
    // stops. For every row the slot closest to the row's position is taken (first on a tie); if it
    // stands below the row, the slot before it in ring order is taken instead, so a stopping reel
    // always settles downwards. The slot no row took rests outside the window under key 0.
    std::array<int, kSlotCount> StopKeys(const std::array<float, kSlotCount>& positions) const;
};
