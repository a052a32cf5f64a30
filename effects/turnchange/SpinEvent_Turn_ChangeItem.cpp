/*
 * Swaps the item through ItemChange once its TurnIndex has reached Turn.
 */
#include "effects/turnchange/SpinEvent_Turn_ChangeItem.h"

#include "effects/turnchange/ItemChange.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"

void SpinEvent_Turn_ChangeItem::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("Turn", Turn);
    fields.Field("ChangeItem", ChangeItem);
}

engine::Task SpinEvent_Turn_ChangeItem::Event(SpinEventCall call) const {
    // With Turn 3, an index of 2 ends here without an effect, while 3 goes on.
    if (call.item->TurnIndex < Turn) co_return;
    EffectWait wait(call.Effects());
    wait.Play(SelfEffect, call.slot);
    co_await wait;
    // Runs after the wait, so the effect finishes before the old item goes.
    ItemChange::Change(call.run, call.item, ChangeItem, call.slot);
}
