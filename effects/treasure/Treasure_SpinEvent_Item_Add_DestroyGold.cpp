/*
 * Adds a flat bonus to the gold of the cell itself, treasure by treasure. The item comes as a
 * separate argument because the cell no longer holds it.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Item_Add_DestroyGold::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("PlusGold", PlusGold);
}

void Treasure_SpinEvent_Item_Add_DestroyGold::Event(IRun& /*game*/, Slot& _slot, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Add_DestroyGold>(AccessGameData())) {
        // Running before the last words matters to a later multiplier: 10 on the cell, plus 5,
        // then times 2 gives 30, not 25.
        if (Lists(effect->Items, _item)) _slot.Gold = AddGoldSaturated(_slot.Gold, effect->PlusGold);
    }
}
