/*
 * Pays an item once its spin count has reached the threshold, adding to the item's PlusGold.
 */
#include "effects/gold/SpinEvent_Turn_PlusGold.h"

#include "run/StageItemData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void SpinEvent_Turn_PlusGold::VisitFields(FieldVisitor& fields) {
    fields.Field("Turn", Turn);
    fields.Field("AddGold", AddGold);
}

void SpinEvent_Turn_PlusGold::EventNow(SpinEventCall call) const {
    StageItemData& item = *call.item;
    if (item.TurnIndex < Turn) return;
    // Any surplus is dropped: with Turn 3, a count of 5 also returns to 0.
    item.TurnIndex = 0;
    item.PlusGold = AddGoldSaturated(item.PlusGold, AddGold);
    call.slot.SettingCountText();
}
