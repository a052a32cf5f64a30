/*
 * Adds the item through the run, then either queues its effect on the caller's wait or notes it on
 * the acting slot.
 */
#include "effects/exchangestack/ItemGift.h"

#include "rulecore/IRun.h"
#include "rulecore/SpinEventBase.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"

Slot* ItemGift::Give(const SpinEventCall& call, Item item, Slot* target, Effect addEffect, EffectWait& wait) {
    Slot* placed = call.run.AddItem(item, target, true);
    if (placed) {
        wait.Play(addEffect, *placed);
    } else {
        call.slot.AddItem.push_back(item);
    }
    // Null means noted, not lost.
    return placed;
}
