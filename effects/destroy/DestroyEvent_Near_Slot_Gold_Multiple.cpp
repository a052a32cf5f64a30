/*
 * Visits the slots around the destroyed one, skips empty ones, and starts an effect and scales the
 * multiplier on the rest.
 */
#include "effects/destroy/DestroyEvent_Near_Slot_Gold_Multiple.h"

#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void DestroyEvent_Near_Slot_Gold_Multiple::VisitFields(FieldVisitor& fields) {
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Multiple", Multiple);
}

void DestroyEvent_Near_Slot_Gold_Multiple::Event(DestroyEventCall call) const {
    // Started, never waited for: the destroying effect goes on at once.
    EffectWait started(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->StageItem) continue;
        started.Play(TargetEffect, *neighbour);
        // Compounds with earlier factors: 2 times a Multiple of 1.5 gives 3.
        neighbour->StageItem->Multiple *= Multiple;
    }
}
