/*
 * Answers a query with a product of multipliers from the owned effects, and changes no state.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold_Multiple.h"

#include "effects/treasure/TreasureHook.h"

void Treasure_SpinEvent_Item_Add_SpinGold_Multiple::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("Multiple", Multiple);
}

float Treasure_SpinEvent_Item_Add_SpinGold_Multiple::GetMultiple(const StageGameData& run, Item item) {
    // Starts at 1, the neutral factor; a start at 0 would make every product 0. Multiples of 2 and
    // 1.5 give 3.
    float multiple = 1;
    for (const auto& effect : OwnedEffectsOf<Treasure_SpinEvent_Item_Add_SpinGold_Multiple>(run)) {
        if (Lists(effect.Items, item)) multiple *= effect.Multiple;
    }
    return multiple;
}
