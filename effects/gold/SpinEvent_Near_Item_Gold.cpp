/*
 * Works in two passes: the first adds the gold to the acting item and collects the matching slots,
 * the second plays all effects under a single wait. The gold is therefore complete before the
 * coroutine first suspends.
 */
#include "effects/gold/SpinEvent_Near_Item_Gold.h"

#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Near_Item_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("AddGold", AddGold);
}

engine::Task SpinEvent_Near_Item_Gold::Event(SpinEventCall call) const {
    SlotList matched;
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        call.item->PlusGold = AddGoldSaturated(call.item->PlusGold, AddGold);
        matched.push_back(neighbour);
    }
    if (!matched.empty()) {
        EffectWait wait(call.Effects());
        wait.Play(SelfEffect, call.slot);
        for (Slot* target : matched) wait.Play(TargetEffect, *target);
        co_await wait;
    }
    // Runs without a match as well, so the event still gives up one frame.
    co_await engine::NextFrame();
}
