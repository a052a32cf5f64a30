/*
 * Adds gold to the acting item immediately, without effects, once per listed instance the run
 * owns. Three others with PlusGold 2 add 6.
 */
#include "effects/gold/SpinEvent_Inven_Item_Plus_Gold.h"

#include <memory>

#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "slot/GoldArithmetic.h"

void SpinEvent_Inven_Item_Plus_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("InvenItems", InvenItems);
    fields.Field("PlusGold", PlusGold);
}

void SpinEvent_Inven_Item_Plus_Gold::EventNow(SpinEventCall call) const {
    const StageGameData& run = call.run.GameData();
    for (const std::shared_ptr<StageItemData>& owned : run.GetAllStageItem(InvenItems)) {
        // Compares pointers, not identifiers, so siblings of the same kind still count.
        if (owned == call.item) continue;
        call.item->PlusGold = AddGoldSaturated(call.item->PlusGold, PlusGold);
    }
}
