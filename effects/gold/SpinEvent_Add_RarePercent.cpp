#include "slot/SpinEvent_Add_RarePercent.h"

#include "run/StageGameData.h"
#include "run/StageGameManager.h"

void SpinEvent_Add_RarePercent::VisitFields(FieldVisitor& fields) {
    fields.Field("MultipleValue", MultipleValue);
}

void SpinEvent_Add_RarePercent::EventNow(SpinEventCall) const {
    StageGameData& run = StageGameManager::AccessGameData();
    for (const ItemRare rare : {ItemRare::Rare, ItemRare::Epic, ItemRare::Unique}) {
        run.PlusRarePercent(rare, MultipleValue);
    }
}
