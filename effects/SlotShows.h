#pragma once
// The question every neighbour scan of these effects asks: does this slot show one of the listed
// items right now? An empty slot shows none.

#include <algorithm>
#include <vector>

#include "catalogue/Enums.h"
#include "run/StageItemData.h"
#include "slot/Slot.h"

inline bool SlotShowsOneOf(const Slot& slot, const std::vector<Item>& items) {
    return slot.StageItem && std::find(items.begin(), items.end(), slot.StageItem->item) != items.end();
}
