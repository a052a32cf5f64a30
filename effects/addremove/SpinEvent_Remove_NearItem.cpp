#include "effects/addremove/SpinEvent_Remove_NearItem.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("RemoveSelf", RemoveSelf);
}

engine::Task SpinEvent_Remove_NearItem::ShowCatch(SpinEventCall call, const Slot& caught, Effect selfEffect,
                                                  Effect targetEffect) {
    EffectWait wait(call.Effects());
    wait.Play(selfEffect, call.slot);
    wait.Play(targetEffect, caught);
    co_await wait;
}

engine::Task SpinEvent_Remove_NearItem::Event(SpinEventCall call) const {
    co_await RemoveNearItems(call, SelfEffect, RemoveItems, TargetEffect, RemoveSelf);
    co_await engine::NextFrame();
}

engine::Task SpinEvent_Remove_NearItem::RemoveNearItems(SpinEventCall call, Effect selfEffect,
                                                        const std::vector<Item>& removeItems,
                                                        Effect targetEffect, bool removeSelf) {
    // Taken now, not when the phase began: earlier sources may have changed the grid. Each
    // neighbour's item is read only when the scan reaches it, because the last words of an
    // earlier catch may have put a new item there.
    const SlotList near = call.machine.GetNearSlot(call.slot);
    for (Slot* neighbour : near) {
        if (!neighbour->ShowsOneOf(removeItems)) continue;
        co_await ShowCatch(call, *neighbour, selfEffect, targetEffect);
        call.run.DestroyItem(neighbour->StageItem, true);
        if (removeSelf && call.slot.StageItem) {
            call.run.DestroyItem(call.slot.StageItem, true);
            co_return;
        }
    }
}
