#pragma once
// One reel of the machine: five physical slots on a ring behind a window of four rows. While it
// rolls no slot is shown; when it stops, where the roll has carried the slots decides which four
// rest in the window and which one stays outside (and with it, whether the item placed on that
// slot takes part in the spin).

#include <array>
#include <cstdint>

#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "rulecore/MinMaxClass.h"
#include "slot/ReelGeometry.h"
#include "slot/Slot.h"

class SlotReel {
public:
    static constexpr int kSlotCount = ReelGeometry::kSlotCount;
    static constexpr float kRollSeconds = 0.8f;
    static constexpr float kSettleSpeed = 10.0f;  // settle progress per second of fixed steps

    std::array<Slot, kSlotCount> Slots;  // ring order, top to bottom
    // Showslot[k]: the slot resting under key k (rows 0..3 are keys 1..4, key 0 is outside the
    // window); all empty while the reel rolls.
    std::array<Slot*, kSlotCount> Showslot{};
    bool spin = false;
    MinMaxClass Speed{2600.0f, 3400.0f};  // canvas units per second
    float nowSpinSpeed = 0;
    ReelGeometry geometry;
    // The rest position of each Showslot key, then the wrap line (held by the geometry).
    std::array<float, ReelGeometry::kSlotCount + 1>& SlotPosition_Y = geometry.SlotPosition_Y;
    // On screen the slots move every frame, so the view draws them where the roll has carried
    // them; headless reels (the default) make the whole roll in one move at its end. Both cover
    // exactly kRollSeconds of rolling, so they stop on the same slots.
    bool rollEveryFrame = false;

    engine::TaskOwner tasks;

    SlotReel();
    SlotReel(const SlotReel&) = delete;
    SlotReel& operator=(const SlotReel&) = delete;

    // At rest, every slot under the key of its own index, at that key's position, all empty.
    void Initial();
    // The whole roll: draws the speed, rolls for 0.8 s, stops, settles. Start it on `tasks`.
    engine::Task Spin();
    // Moves the slots as `seconds` of rolling at nowSpinSpeed would.
    void SlotMove(float seconds);
    // Decides which slot rests under which key from where the slots stand now; with `finish`
    // the returned task settles them there (otherwise it is empty).
    engine::Task RandomPosition(bool finish);

    bool IsShowing() const { return Showslot[1] != nullptr; }
    // The slot under a Showslot key, or nullptr while rolling.
    Slot* ShownAt(int key) const { return Showslot[key]; }
    // The slot shown in a row 0..3 of the window, or nullptr while rolling.
    Slot* ShownInRow(int row) const { return Showslot[row + 1]; }

private:
    std::array<float, kSlotCount> Positions() const;
    engine::Task Settle();
};
