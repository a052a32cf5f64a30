/*
 * Leaves a bonus on the cell of an item about to be changed. The gold is stored on the Slot, so it
 * does not go away with the instance being replaced.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Add_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Item_Change_Add_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("AddGold", AddGold);
}

void Treasure_SpinEvent_Item_Change_Add_Gold::Event(IRun& /*game*/, Slot& _slot, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Change_Add_Gold>(AccessGameData())) {
        // Bonuses add up: two listing treasures with AddGold 4 leave 8 more.
        if (Lists(effect->Items, _item)) _slot.Gold = AddGoldSaturated(_slot.Gold, effect->AddGold);
    }
}
