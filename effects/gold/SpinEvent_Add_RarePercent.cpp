#include "effects/gold/SpinEvent_Add_RarePercent.h"

#include "controller/StageGameManager.h"
#include "run/StageGameData.h"

void SpinEvent_Add_RarePercent::VisitFields(FieldVisitor& fields) {
    fields.Field("MultipleValue", MultipleValue);
}

void SpinEvent_Add_RarePercent::EventNow(SpinEventCall) const {
    StageGameData& run = StageGameManager::AccessGameData();
    for (const ItemRare rare : {ItemRare::Rare, ItemRare::Epic, ItemRare::Unique}) {
        run.PlusRarePercent(rare, MultipleValue);
    }
}
