/*
 * Runs the shared neighbour scan and, after each removal, raises the acting item's own
 * EternalPlusGold and refreshes the slot's count text.
 */
#include "effects/SpinEvent_Remove_NearItem_Add_Eternal_Gold.h"

#include <memory>

#include "effects/SpinEvent_Remove_NearItem.h"
#include "run/StageItemData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void SpinEvent_Remove_NearItem_Add_Eternal_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("AddGold", AddGold);
}

engine::Task SpinEvent_Remove_NearItem_Add_Eternal_Gold::Event(SpinEventCall call) const {
    // The instance that acted gains, even should another one stand on its slot by then.
    const std::shared_ptr<StageItemData> data = call.item;
    Slot& self = call.slot;
    const int32_t gold = AddGold;
    // The callback owns the item through its shared pointer, so the instance outlives the waits
    // between steps. With AddGold 2, three removals starting from 0 leave 6.
    co_await SpinEvent_Remove_NearItem::RemoveNearItems(
        call, SelfEffect, RemoveItems, TargetEffect, false, [data, &self, gold] {
            data->EternalPlusGold = AddGoldSaturated(data->EternalPlusGold, gold);
            self.SettingCountText();
        });
}
