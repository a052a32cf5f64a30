/*
 * Draws once, scales the draw by the call's multiplier and adds it to the slot's gold.
 */
#include "effects/destroy/DestroyEvent_Add_Gold.h"

#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void DestroyEvent_Add_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Gold", Gold);
}

void DestroyEvent_Add_Gold::Event(DestroyEventCall call) const {
    const int32_t gold = Gold.GetRanIntValue();
    // Drawing 3 with multiple 1.5 leaves 4.
    call.slot.Gold =
        AddGoldSaturated(call.slot.Gold, TruncateToGold(static_cast<float>(gold) * call.multiple));
}
