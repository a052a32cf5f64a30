/*
 * Rolls one reel and decides which of its five slots come to rest in the window. Spin hides all
 * slots, moves them by speed and time, and then lets the geometry assign a slot to each key from
 * where they stand. The slots glide to those keys' rest positions, and spin stays true until they
 * arrive.
 */
#include "slot/SlotReel.h"

#include <algorithm>

SlotReel::SlotReel() {
    Initial();
}

void SlotReel::Initial() {
    spin = false;
    for (int k = 0; k < kSlotCount; ++k) {
        Showslot[k] = &Slots[k];
        Slots[k].PositionY = SlotPosition_Y[k];
        Slots[k].Setting(nullptr);
    }
}

engine::Task SlotReel::Spin() {
    nowSpinSpeed = Speed.GetRanValue();
    Showslot.fill(nullptr);
    spin = true;
    if (rollEveryFrame) {
        float rolled = 0;
        while (rolled < kRollSeconds) {
            // Cuts the last frame short so the reel rolls for exactly 0.8 s at any frame rate; an
            // overshoot could stop it on different slots.
            const float step = std::min(co_await engine::NextFrame(), kRollSeconds - rolled);
            SlotMove(step);
            rolled += step;
        }
    } else {
        // One move at the end: the stopping rule only reads where the slots stand then, and a
        // headless spin need not wake up once per frame for every reel.
        co_await engine::Wait(kRollSeconds);
        SlotMove(kRollSeconds);
    }
    co_await RandomPosition(true);
}

void SlotReel::SlotMove(float seconds) {
    std::array<float, kSlotCount> positions = Positions();
    geometry.Roll(positions, seconds * nowSpinSpeed);
    for (int i = 0; i < kSlotCount; ++i) Slots[i].PositionY = positions[i];
}

engine::Task SlotReel::RandomPosition(bool finish) {
    const std::array<int, kSlotCount> slotOfKey = geometry.StopKeys(Positions());
    // Assigned during the call itself, so the slots can already be queried while they settle.
    for (int key = 0; key < kSlotCount; ++key) Showslot[key] = &Slots[slotOfKey[key]];
    if (!finish) return {};
    return Settle();
}

engine::Task SlotReel::Settle() {
    std::array<float, kSlotCount> from{};
    std::array<float, kSlotCount> to{};
    for (int key = 0; key < kSlotCount; ++key) {
        // The start is stored because the loop overwrites PositionY.
        from[key] = Showslot[key]->PositionY;
        to[key] = SlotPosition_Y[key];
    }
    float progress = 0;
    while (progress < 1.0f) {
        const float step = co_await engine::NextFixedStep();
        // At speed 10 settling takes 0.1 s: steps of 0.02 s add 0.2 each.
        progress = std::min(1.0f, progress + kSettleSpeed * step);
        for (int key = 0; key < kSlotCount; ++key) {
            Showslot[key]->PositionY = from[key] + (to[key] - from[key]) * progress;
        }
    }
    spin = false;
}

std::array<float, SlotReel::kSlotCount> SlotReel::Positions() const {
    std::array<float, kSlotCount> positions{};
    for (int i = 0; i < kSlotCount; ++i) positions[i] = Slots[i].PositionY;
    return positions;
}
