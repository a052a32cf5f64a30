/*
 * Runs the shared neighbour scan and pays after each removal into the acting slot, not into the
 * item standing on it.
 */
#include "effects/SpinEvent_Remove_NearItem_And_PlusGold.h"

#include "effects/SpinEvent_Remove_NearItem.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void SpinEvent_Remove_NearItem_And_PlusGold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Gold", Gold);
}

engine::Task SpinEvent_Remove_NearItem_And_PlusGold::Event(SpinEventCall call) const {
    Slot& self = call.slot;
    const int32_t gold = Gold;
    // Gold is this effect's setting, self.Gold the slot's running sum: with Gold 3, two removals
    // raise it by 6.
    co_await SpinEvent_Remove_NearItem::RemoveNearItems(
        call, SelfEffect, RemoveItems, TargetEffect, false,
        [&self, gold] { self.Gold = AddGoldSaturated(self.Gold, gold); });
}
