/*
 * For each neighbour showing a listed item, waits out the catch effects, destroys the item and
 * then raises the acting item's lasting gold.
 */
#include "effects/addremove/SpinEvent_Remove_NearItem_Add_Eternal_Gold.h"

#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_Add_Eternal_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("AddGold", AddGold);
}

engine::Task SpinEvent_Remove_NearItem_Add_Eternal_Gold::Event(SpinEventCall call) const {
    const SlotList near = call.machine.GetNearSlot(call.slot);
    // The list holds slots, not items, so each neighbour is judged by what it shows when the loop
    // reaches it.
    for (Slot* neighbour : near) {
        if (!neighbour->ShowsOneOf(RemoveItems)) continue;
        co_await SpinEvent_Remove_NearItem::ShowCatch(call, *neighbour, SelfEffect, TargetEffect);
        call.run.DestroyItem(neighbour->StageItem, true);
        // The instance that acted gains; it keeps the gold for the rest of the run.
        call.item->EternalPlusGold = AddGoldSaturated(call.item->EternalPlusGold, AddGold);
        // Runs after the gain so the text is set from the new total; AddGold 2 and three catches
        // add 6 in all.
        call.slot.SettingCountText();
    }
}
