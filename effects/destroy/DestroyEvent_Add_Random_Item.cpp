#include "effects/destroy/DestroyEvent_Add_Random_Item.h"

#include "effects/destroy/DestroyEvent_Add_Item.h"
#include "rulecore/IRun.h"

void DestroyEvent_Add_Random_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("AddEffect", AddEffect);
    fields.Field("RandomItems", RandomItems);
    fields.Field("AddCount", AddCount);
}

void DestroyEvent_Add_Random_Item::Event(DestroyEventCall call) const {
    for (int32_t i = 0; i < AddCount; ++i) {
        const Item item = call.run.GetRandomItem(RandomItems);
        // An empty list draws Null; an owned Null would make the run's save unreadable.
        if (item == Item::Null) return;
        DestroyEvent_Add_Item::LeaveItem(call, item, AddEffect);
    }
}
