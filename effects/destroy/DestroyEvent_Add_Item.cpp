/*
 * Hands each item to the run in list order and plays the effect where it lands, without
 * suspending.
 */
#include "effects/destroy/DestroyEvent_Add_Item.h"

#include "rulecore/IRun.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"

void DestroyEvent_Add_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("AddEffect", AddEffect);
    fields.Field("AddItems", AddItems);
}

void DestroyEvent_Add_Item::Event(DestroyEventCall call) const {
    for (const Item item : AddItems) LeaveItem(call, item, AddEffect);
}

void DestroyEvent_Add_Item::LeaveItem(const DestroyEventCall& call, Item item, Effect effect) {
    Slot* landed = call.run.AddItem(item, nullptr, true);
    if (!landed) {
        // Without a slot there is nowhere to play the effect, so the item is only noted, once per
        // copy.
        call.slot.AddItem.push_back(item);
        return;
    }
    // The destroy flow never waits: the effect starts and the destroying effect goes on.
    EffectWait started(call.Effects());
    started.Play(effect, *landed);
}
