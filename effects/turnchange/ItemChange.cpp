#include "effects/turnchange/ItemChange.h"

#include <utility>

#include "controller/StageGameManager.h"
#include "slot/Slot.h"

Slot* ItemChange::Change(StageGameManager& game, std::shared_ptr<StageItemData> instance, Item into,
                         Slot& slot) {
    if (!instance) return nullptr;
    game.DestroyItem(std::move(instance), false);
    return game.AddItem(into, &slot, true);
}
