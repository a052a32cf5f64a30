/*
 * Adds items to the run once the acting item's turn count reaches Turn, then restarts the count.
 * Event chooses the items and AddOne places each one, queuing its effects on the caller's wait so
 * that they are awaited together.
 */
#include "effects/addremove/SpinEvent_AddItem.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"

void SpinEvent_AddItem::VisitFields(FieldVisitor& fields) {
    fields.Field("Turn", Turn);
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("AddItems", AddItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("RandomFlag", RandomFlag);
}

Slot* SpinEvent_AddItem::AddOne(const SpinEventCall& call, Item item, Effect selfEffect, Effect landEffect,
                                EffectWait& wait) {
    Slot* landed = call.run.AddItem(item, nullptr, true);
    wait.Play(selfEffect, call.slot);
    if (landed) {
        wait.Play(landEffect, *landed);
    } else {
        // Without a landing slot there is nowhere to play landEffect, so the item is recorded here
        // instead.
        call.slot.AddItem.push_back(item);
    }
    return landed;
}

engine::Task SpinEvent_AddItem::Event(SpinEventCall call) const {
    // With Turn 3, counts 1 and 2 only pass a frame; count 3 adds the items and returns to 0.
    if (call.item->TurnIndex < Turn) {
        co_await engine::NextFrame();
        co_return;
    }
    EffectWait wait(call.Effects());
    wait.Play(SelfEffect, call.slot);
    if (RandomFlag) {
        // An empty list draws nothing, so nothing is added.
        const Item drawn = call.run.GetRandomItem(AddItems);
        // Effect::None because SelfEffect has already played once for the whole batch.
        if (drawn != Item::Null) AddOne(call, drawn, Effect::None, TargetEffect, wait);
    } else {
        for (const Item item : AddItems) AddOne(call, item, Effect::None, TargetEffect, wait);
    }
    co_await wait;
    call.item->TurnIndex = 0;
    call.slot.SettingCountText();
    co_await engine::NextFrame();
}
