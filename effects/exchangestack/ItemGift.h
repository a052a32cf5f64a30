#pragma once
// An item that an exchange or stacking effect hands out, and where it went. An item that lands on
// the grid gets the effect's add effect on its slot; one that finds no place (a full grid, an
// offered slot that is taken, a token) is owned all the same and is noted on the acting slot, so
// the gold collection shows it flying up from there.

#include "rulecore/Enums.h"

class EffectWait;
class Slot;
struct SpinEventCall;

class ItemGift {
public:
    // Adds `item` on `target` (nullptr: a random empty slot). Returns the slot it landed on.
    static Slot* Give(const SpinEventCall& call, Item item, Slot* target, Effect addEffect, EffectWait& wait);
};
