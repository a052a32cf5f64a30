/*
 * Multiplies the run's pending factors for three rarities at once, without effects or waiting. Two
 * sources with MultipleValue 2 raise each factor fourfold.
 */
#include "effects/gold/SpinEvent_Add_RarePercent.h"

#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void SpinEvent_Add_RarePercent::VisitFields(FieldVisitor& fields) {
    fields.Field("MultipleValue", MultipleValue);
}

void SpinEvent_Add_RarePercent::EventNow(SpinEventCall call) const {
    StageGameData& run = call.run.GameData();
    for (const ItemRare rare : {ItemRare::Rare, ItemRare::Epic, ItemRare::Unique}) {
        run.PlusRarePercent(rare, MultipleValue);
    }
}
