#include "effects/gold/SpinEvent_Near_Item_Near_Gold_Multiple.h"

#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Near_Item_Near_Gold_Multiple::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("GoldMultiple", GoldMultiple);
}

engine::Task SpinEvent_Near_Item_Near_Gold_Multiple::Event(SpinEventCall call) const {
    // One wait for the whole event: after a long effect, the following beats keep that length
    // instead of falling back to their own shorter ones.
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        wait.Play(SelfEffect, call.slot);
        neighbour->StageItem->Multiple *= GoldMultiple;
        wait.Play(TargetEffect, *neighbour);
        co_await wait;
    }
    co_await engine::NextFrame();
}
