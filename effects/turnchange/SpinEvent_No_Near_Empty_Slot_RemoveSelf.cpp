/*
 * Checks the surroundings first and only then plays the effect and destroys the item, so a spin
 * that fails the check shows nothing.
 */
#include "effects/turnchange/SpinEvent_No_Near_Empty_Slot_RemoveSelf.h"

#include "rulecore/IRun.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_No_Near_Empty_Slot_RemoveSelf::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
}

engine::Task SpinEvent_No_Near_Empty_Slot_RemoveSelf::Event(SpinEventCall call) const {
    for (const Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        // A single empty neighbour is enough to keep the item.
        if (neighbour->GetEmptyFlag()) co_return;
    }
    // With its own slot already empty there is nothing left to remove.
    if (call.slot.GetEmptyFlag()) co_return;
    EffectWait wait(call.Effects());
    wait.Play(SelfEffect, call.slot);
    co_await wait;
    // Whatever stands there after the wait is what leaves.
    call.run.DestroyItem(call.slot.StageItem, true);
}
