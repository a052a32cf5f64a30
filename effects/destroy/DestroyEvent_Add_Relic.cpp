#include "effects/destroy/DestroyEvent_Add_Relic.h"

#include "rulecore/IRun.h"

void DestroyEvent_Add_Relic::VisitFields(FieldVisitor& fields) {
    fields.Field("AddTreasure", AddTreasure);
}

void DestroyEvent_Add_Relic::Event(DestroyEventCall call) const {
    // Left unset it names no treasure; an owned Null would make the run's save unreadable.
    if (AddTreasure == Treasure::Null) return;
    call.run.AddTresaure(AddTreasure, true);
}
