/*
 * Checks the slots of the acting slot's row in turn; each match adds AddGold to the acting item
 * and then gets its own wait. Three matches with AddGold 2 add 6 over three beats.
 */
#include "effects/gold/SpinEvent_Row_Item_Gold.h"

#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Row_Item_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("Items", Items);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("AddGold", AddGold);
}

engine::Task SpinEvent_Row_Item_Gold::Event(SpinEventCall call) const {
    for (Slot* other : call.machine.GetRowSlot(call.slot)) {
        if (!other->ShowsOneOf(Items)) continue;
        // Added before the wait, so the gold is booked when the effects start.
        call.item->PlusGold = AddGoldSaturated(call.item->PlusGold, AddGold);
        EffectWait wait(call.Effects());
        wait.Play(SelfEffect, call.slot);
        wait.Play(TargetEffect, *other);
        co_await wait;
    }
    co_await engine::NextFrame();
}
