/*
 * Keeps the running count in the owned treasure's Stack, while the effect's own Stack is the
 * threshold it is compared with.
 */
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Item.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_RemoveItem_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("Stack", Stack);
    fields.Field("AddItems", AddItems);
}

void Treasure_SpinEvent_RemoveItem_Item::Event(IRun& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_RemoveItem_Item>(AccessGameData())) {
        treasure->Stack = AddGoldSaturated(treasure->Stack, 1);
        if (treasure->Stack >= effect->Stack) {
            // Cleared before the items are given, so anything GiveItems sets off already finds the
            // count at 0.
            treasure->Stack = 0;
            GiveItems(game, effect->AddItems);
        }
        RefreshTreasureCell(game, *treasure);
    }
}
