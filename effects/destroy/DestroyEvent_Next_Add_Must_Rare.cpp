/*
 * Passes the rarity and count straight to the run, which keeps the guarantee; nothing is stored
 * here.
 */
#include "effects/destroy/DestroyEvent_Next_Add_Must_Rare.h"

#include "rulecore/IRun.h"

void DestroyEvent_Next_Add_Must_Rare::VisitFields(FieldVisitor& fields) {
    fields.Field("rare", rare);
    fields.Field("Count", Count);
}

void DestroyEvent_Next_Add_Must_Rare::Event(DestroyEventCall call) const {
    call.run.AddMustRareItem(rare, Count);
}
