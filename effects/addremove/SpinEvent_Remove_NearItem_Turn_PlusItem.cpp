/*
 * Splits the work over two entry points: TurnEvent counts against the item's TurnIndex and adds
 * items, while Event leads to the shared neighbour scan.
 */
#include "effects/addremove/SpinEvent_Remove_NearItem_Turn_PlusItem.h"

#include "effects/addremove/SpinEvent_AddItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"

void SpinEvent_Remove_NearItem_Turn_PlusItem::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("RemoveSelf", RemoveSelf);
    fields.Field("Turn", Turn);
    fields.Field("AddItems", AddItems);
    fields.Field("AddEffect", AddEffect);
}

engine::Task SpinEvent_Remove_NearItem_Turn_PlusItem::RemoveNearItemEvent(SpinEventCall call) const {
    co_await SpinEvent_Remove_NearItem::RemoveNearItems(call, SelfEffect, RemoveItems, TargetEffect,
                                                        RemoveSelf);
    // The shared scan ends without a further frame, so this one is added even when nothing was
    // caught.
    co_await engine::NextFrame();
}

engine::Task SpinEvent_Remove_NearItem_Turn_PlusItem::TurnEvent(SpinEventCall call) const {
    // Not yet its turn: the next source follows in the same frame.
    if (call.item->TurnIndex < Turn) co_return;
    // Starts the count afresh and drops any excess: with Turn 3, a TurnIndex of 5 becomes 0, not
    // 2.
    call.item->TurnIndex = 0;
    EffectWait wait(call.Effects());
    wait.Play(SelfEffect, call.slot);
    // All additions share one wait, so they are waited for together.
    for (const Item item : AddItems) SpinEvent_AddItem::AddOne(call, item, Effect::None, AddEffect, wait);
    call.slot.SettingCountText();
    co_await wait;
}
