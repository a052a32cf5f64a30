/*
 * Turns destroyed listed items into a standing tax cut. Event banks RemoveTax in the Stack of each
 * owned treasure that lists the item, and GetRemoveTax later adds those stacks up, so Stack is the
 * only link between the two.
 */
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("RemoveTax", RemoveTax);
}

void Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax::Event(IRun& game, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax>(AccessGameData())) {
        if (!Lists(effect->Items, _item)) continue;
        treasure->Stack = AddGoldSaturated(treasure->Stack, effect->RemoveTax);
        RefreshTreasureCell(game, *treasure);
    }
}

int64_t Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax::GetRemoveTax(const StageGameData& run) {
    // The 64-bit sum leaves room for several large stacks; stacks of 30 and 20 give 50, and no
    // owned treasure gives 0.
    int64_t sum = 0;
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax>(run)) {
        sum += treasure->Stack;
    }
    return sum;
}
