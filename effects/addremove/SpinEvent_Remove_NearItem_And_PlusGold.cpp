/*
 * Walks the neighbours one by one; each match is shown and waited for, then destroyed, and only
 * then does the acting slot gain gold.
 */
#include "effects/addremove/SpinEvent_Remove_NearItem_And_PlusGold.h"

#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "rulecore/IRun.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_And_PlusGold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Gold", Gold);
}

engine::Task SpinEvent_Remove_NearItem_And_PlusGold::Event(SpinEventCall call) const {
    const SlotList near = call.machine.GetNearSlot(call.slot);
    for (Slot* neighbour : near) {
        if (!neighbour->ShowsOneOf(RemoveItems)) continue;
        co_await SpinEvent_Remove_NearItem::ShowCatch(call, *neighbour, SelfEffect, TargetEffect);
        call.run.DestroyItem(neighbour->StageItem, true);
        // Added per catch on top of what the slot holds: from 4, with a Gold of 5, two catches
        // make 14.
        call.slot.Gold = AddGoldSaturated(call.slot.Gold, Gold);
    }
}
