/*
 * Picks one neighbour to consume, waits for the catch to be shown, then destroys it and raises the
 * multipliers across the acting slot's column. The payout has its own wait, so its effects start
 * only after those of the catch have ended.
 */
#include "effects/addremove/SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column.h"

#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("GoldMultiple", GoldMultiple);
    fields.Field("GoldEffect", GoldEffect);
}

engine::Task SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column::Event(SpinEventCall call) const {
    const SlotList near = call.machine.GetNearSlot(call.slot);
    const SlotList column = call.machine.GetColumnSlot(call.slot);
    Slot* caught = nullptr;
    for (Slot* neighbour : near) {
        if (neighbour->ShowsOneOf(RemoveItems)) {
            caught = neighbour;
            break;
        }
    }
    // Without a match the event ends here, with no effect played and no multiplier changed.
    if (!caught) co_return;

    co_await SpinEvent_Remove_NearItem::ShowCatch(call, *caught, SelfEffect, TargetEffect);

    // The payout is a step of its own, timed by its own effects.
    EffectWait wait(call.Effects());
    call.run.DestroyItem(caught->StageItem, true);
    wait.Play(SelfEffect, call.slot);
    // A caught neighbour of the same column is gone by now and gains nothing.
    for (Slot* other : column) {
        if (!other->StageItem) continue;
        // Factors compound with those already on the item: a Multiple of 2 and a GoldMultiple of 3
        // give 6.
        other->StageItem->Multiple *= static_cast<float>(GoldMultiple);
        wait.Play(GoldEffect, *other);
    }
    co_await wait;
}
