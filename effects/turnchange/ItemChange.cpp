/*
 * Replaces an item in two steps, removal first, so that the slot is free when AddItem places the
 * successor.
 */
#include "effects/turnchange/ItemChange.h"

#include <utility>

#include "rulecore/IRun.h"
#include "slot/Slot.h"

Slot* ItemChange::Change(IRun& run, std::shared_ptr<StageItemData> instance, Item into, Slot& slot) {
    if (!instance) return nullptr;
    run.DestroyItem(std::move(instance), false);
    return run.AddItem(into, &slot, true);
}
