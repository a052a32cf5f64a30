/*
 * Adds the listed items one step at a time, then destroys the acting item once its turn count
 * reaches Remove_Turn.
 */
#include "effects/addremove/SpinEvent_AddItem_Turn_RemoveSelf.h"

#include "effects/addremove/SpinEvent_AddItem.h"
#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"

void SpinEvent_AddItem_Turn_RemoveSelf::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("AddItems", AddItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Remove_Turn", Remove_Turn);
}

engine::Task SpinEvent_AddItem_Turn_RemoveSelf::Event(SpinEventCall call) const {
    EffectWait wait(call.Effects());
    for (const Item item : AddItems) {
        // Each item is its own step, timed by its own effects only.
        wait.Reset();
        SpinEvent_AddItem::AddOne(call, item, SelfEffect, TargetEffect, wait);
        co_await wait;
    }
    // Checked after the additions, so the final spin still adds: with Remove_Turn 3, counts 1, 2
    // and 3 all add, and 3 also destroys. It targets the instance that acted, whatever its slot
    // holds by now.
    if (call.item->TurnIndex >= Remove_Turn) {
        call.item->TurnIndex = 0;
        call.run.DestroyItem(call.item, true);
    }
}
