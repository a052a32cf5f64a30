/*
 * Turns the item's TurnIndex into gold on its slot.
 */
#include "effects/destroy/DestroyEvent_Add_Gold_Per_Spin.h"

#include "run/StageItemData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void DestroyEvent_Add_Gold_Per_Spin::VisitFields(FieldVisitor& fields) {
    fields.Field("Gold_Per_Spin", Gold_Per_Spin);
}

void DestroyEvent_Add_Gold_Per_Spin::Event(DestroyEventCall call) const {
    // Widened before multiplying, so a large rate times a long stay cannot overflow 32 bits.
    const int64_t gold = int64_t{Gold_Per_Spin} * call.item->TurnIndex;
    call.slot.Gold =
        AddGoldSaturated(call.slot.Gold, TruncateToGold(static_cast<float>(gold) * call.multiple));
}
