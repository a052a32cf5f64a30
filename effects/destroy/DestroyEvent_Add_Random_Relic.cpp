/*
 * Draws the whole batch in one call, then adds its treasures one by one; an empty batch adds
 * nothing.
 */
#include "effects/destroy/DestroyEvent_Add_Random_Relic.h"

#include "rulecore/IRun.h"

void DestroyEvent_Add_Random_Relic::VisitFields(FieldVisitor& fields) {
    fields.Field("Rare", Rare);
    fields.Field("Count", Count);
}

void DestroyEvent_Add_Random_Relic::Event(DestroyEventCall call) const {
    for (const Treasure treasure : call.run.GetRandomTreasures(Count, Rare)) {
        call.run.AddTresaure(treasure, true);
    }
}
