#include "effects/destroy/DestroyEvent_Next_Add_Must_Rare.h"

#include "controller/StageGameManager.h"

void DestroyEvent_Next_Add_Must_Rare::VisitFields(FieldVisitor& fields) {
    fields.Field("rare", rare);
    fields.Field("Count", Count);
}

void DestroyEvent_Next_Add_Must_Rare::Event(DestroyEventCall call) const {
    call.game.AddMustRareItem(rare, Count);
}
