/*
 * Passes each field by reference under its content name, so one list serves reading and writing.
 */
#include "catalogue/StageDifficultyData.h"

#include "rulecore/FieldVisitor.h"

void StageDifficultyData::VisitFields(FieldVisitor& fields) {
    fields.Field("Stage_Tax_GoldList", Stage_Tax_GoldList);
    fields.Field("Give_RemoveItemCount", Give_RemoveItemCount);
    fields.Field("Give_SpinItemCount", Give_SpinItemCount);
}
