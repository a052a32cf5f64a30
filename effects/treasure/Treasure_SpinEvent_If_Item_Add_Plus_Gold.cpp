/*
 * Pays the run directly through GainGold while an item is being added, so the treasure's own Gold
 * stays untouched.
 */
#include "effects/treasure/Treasure_SpinEvent_If_Item_Add_Plus_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_If_Item_Add_Plus_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusItems", PlusItems);
    fields.Field("AddGold", AddGold);
}

void Treasure_SpinEvent_If_Item_Add_Plus_Gold::Event(IRun& game, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_If_Item_Add_Plus_Gold>(AccessGameData())) {
        // One payment per treasure that lists the item: two of them with AddGold 3 pay 3 twice.
        if (Lists(effect->PlusItems, _item)) game.GainGold(effect->AddGold);
    }
}
