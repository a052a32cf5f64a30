/*
 * Builds a treasure's display texts with RecordText and lists its fields for a visitor. A visitor
 * sees just what VisitFields names, so a new field must be added there, and the order of the calls
 * is the key order JsonFieldWriter produces.
 */
#include "catalogue/TreasureData.h"

#include "catalogue/RecordText.h"
#include "catalogue/RecordVisitor.h"

std::string TreasureData::GetNameStr() const {
    return RecordText::NonBreakingWords(Name);
}

std::string TreasureData::GetDescriptionStr(float indent) const {
    return RecordText::DescriptionLine(DescriptionFormat, Description, indent);
}

void TreasureData::VisitFields(RecordVisitor& fields) {
    fields.Field("treasure", treasure);
    fields.Field("Image", Image);
    fields.Field("Name", Name);
    fields.Field("Description", Description);
    fields.Field("Kind", Kind);
    fields.Field("Rare", Rare);
    fields.Field("GachaFlag", GachaFlag);
    fields.Field("JobLimitFlag", JobLimitFlag);
    fields.Field("JobLimit", JobLimit);
    fields.Field("SpinEvent", SpinEvent);
    fields.Field("DestroyEvent", DestroyEvent);
}
