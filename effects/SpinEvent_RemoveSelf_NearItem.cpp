#include "effects/SpinEvent_RemoveSelf_NearItem.h"

#include "effects/SpinEvent_Remove_NearItem.h"
#include "run/StageGameManager.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_RemoveSelf_NearItem::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
}

engine::Task SpinEvent_RemoveSelf_NearItem::Event(SpinEventCall call) const {
    const SlotList near = call.machine.GetNearSlot(call.slot);
    EffectWait wait(call.Effects());
    for (Slot* neighbour : near) {
        if (!SpinEvent_Remove_NearItem::ShowsOneOf(*neighbour, NearItems)) continue;
        wait.Reset();
        wait.Play(SelfEffect, call.slot);
        wait.Play(TargetEffect, *neighbour);
        co_await wait;
        // Whatever stands on the acting slot now: after the first step normally nothing, unless
        // last words have put a new item there.
        call.game.DestroyItem(call.slot.StageItem, true);
    }
    co_await engine::NextFrame();
}
