/*
 * Scales the gold lying on a destroyed item's cell, feeding the result of each listing treasure
 * into the next.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold_Multiple.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Item_Add_DestroyGold_Multiple::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("Multiple", Multiple);
}

void Treasure_SpinEvent_Item_Add_DestroyGold_Multiple::Event(IRun& /*game*/, Slot& _slot, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Add_DestroyGold_Multiple>(AccessGameData())) {
        // Fractions are lost at every step: 5 gold times 1.5 gives 7, and times 1.5 again gives
        // 10, where a single factor of 2.25 would give 11.
        if (Lists(effect->Items, _item))
            _slot.Gold = TruncateToGold(effect->Multiple * static_cast<float>(_slot.Gold));
    }
}
