/*
 * Answers a query by adding up flat bonuses from the owned effects, and changes no state.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold.h"

#include "effects/treasure/TreasureHook.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Item_Add_SpinGold::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("PlusGold", PlusGold);
}

int32_t Treasure_SpinEvent_Item_Add_SpinGold::GetGold(const StageGameData& run, Item item) {
    int32_t gold = 0;
    for (const auto& effect : OwnedEffectsOf<Treasure_SpinEvent_Item_Add_SpinGold>(run)) {
        // Saturating at each step keeps large bonuses from wrapping; PlusGold 2 and 3 give 5.
        if (Lists(effect.Items, item)) gold = AddGoldSaturated(gold, effect.PlusGold);
    }
    return gold;
}
