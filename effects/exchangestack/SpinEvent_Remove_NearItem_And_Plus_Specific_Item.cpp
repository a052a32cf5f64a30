/*
 * Looks up each neighbour's item in a table of pairs, shows the exchange, then destroys the old
 * item and adds its counterpart. The lookup runs before and after the wait, since the slot may
 * change meanwhile.
 */
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Plus_Specific_Item.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_And_Plus_Specific_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveAndPlusItems", RemoveAndPlusItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("AddEffect", AddEffect);
    fields.Field("Add_Random_Flag", Add_Random_Flag);
}

const Item* SpinEvent_Remove_NearItem_And_Plus_Specific_Item::FindPlusItem(const Slot& slot) const {
    if (!slot.StageItem) return nullptr;
    // The first matching pair wins if an item is listed twice. The result points into
    // RemoveAndPlusItems, not at a copy.
    for (const auto& [removed, given] : RemoveAndPlusItems) {
        if (removed == slot.StageItem->item) return &given;
    }
    return nullptr;
}

engine::Task SpinEvent_Remove_NearItem_And_Plus_Specific_Item::Event(SpinEventCall call) const {
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!FindPlusItem(*neighbour)) continue;
        co_await wait.Step(SelfEffect, call.slot, TargetEffect, *neighbour);
        // Read again after the wait: the exchange is for whatever stands there now.
        const Item* given = FindPlusItem(*neighbour);
        // A slot now empty or holding an unlisted item is left alone.
        if (!given) continue;
        const Item plusItem = *given;
        // Destroying first frees the slot before the new item looks for a place.
        call.run.DestroyItem(neighbour->StageItem, true);
        call.run.AddItem(plusItem, nullptr, true);
    }
}
