#pragma once
// Turning an owned instance into another item where it stands. The old instance leaves without
// its last words; the new one is a fresh instance on the same slot (its counters start at 0 and
// it earns nothing in the spin it appears in). Both count as an item removed and an item added
// for experience, quests and the run log, exactly like any other removal and addition.

#include <memory>

#include "rulecore/Enums.h"

class Slot;
class IRun;
class StageItemData;

class ItemChange {
public:
    // Returns the slot the new item stands on; nullptr for a token (only its counter rises and
    // the slot stays empty) or when `slot` was already taken by something else.
    static Slot* Change(IRun& run, std::shared_ptr<StageItemData> instance, Item into, Slot& slot);
};
