#include "effects/destroy/DestroyEvent_Add_Random_Relic.h"

#include "controller/StageGameManager.h"

void DestroyEvent_Add_Random_Relic::VisitFields(FieldVisitor& fields) {
    fields.Field("Rare", Rare);
    fields.Field("Count", Count);
}

void DestroyEvent_Add_Random_Relic::Event(DestroyEventCall call) const {
    for (const Treasure treasure : call.game.GetRandomTreasures(Count, Rare)) {
        call.game.AddTresaure(treasure, true);
    }
}
