#include "effects/addremove/SpinEvent_RemoveSelf_NearItem.h"

#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "rulecore/IRun.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_RemoveSelf_NearItem::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
}

engine::Task SpinEvent_RemoveSelf_NearItem::Event(SpinEventCall call) const {
    const SlotList near = call.machine.GetNearSlot(call.slot);
    for (Slot* neighbour : near) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        co_await SpinEvent_Remove_NearItem::ShowCatch(call, *neighbour, SelfEffect, TargetEffect);
        // Whatever stands on the acting slot now: after the first step normally nothing, unless
        // last words have put a new item there.
        call.run.DestroyItem(call.slot.StageItem, true);
    }
    co_await engine::NextFrame();
}
