/*
 * Answers yes at the first owned effect that lists the item, so further treasures listing it
 * change nothing.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_No_SpinEvent.h"

#include "effects/treasure/TreasureHook.h"

void Treasure_SpinEvent_Item_No_SpinEvent::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
}

bool Treasure_SpinEvent_Item_No_SpinEvent::Event(const StageGameData& run, Item item) {
    for (const auto& effect : OwnedEffectsOf<Treasure_SpinEvent_Item_No_SpinEvent>(run)) {
        if (Lists(effect.Items, item)) return true;
    }
    return false;
}
