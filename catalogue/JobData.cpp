/*
 * Lists a job's fields under their JSON keys for readers and writers alike; each key must match
 * the content exactly, spelling included, or the reader reports it as unknown and keeps the
 * default.
 */
#include "catalogue/JobData.h"

#include "catalogue/RecordVisitor.h"

void JobData::VisitFields(RecordVisitor& fields) {
    fields.Field("job", job);
    fields.Field("Name", Name);
    fields.Field("StartStroyImages", StartStroyImages);
    fields.Field("StartStroys", StartStroys);
    fields.Field("End_Clear_StroyImages", End_Clear_StroyImages);
    fields.Field("End_Clear_Stroys", End_Clear_Stroys);
    fields.Field("End_Fail_StroyImages", End_Fail_StroyImages);
    fields.Field("End_Fail_Stroys", End_Fail_Stroys);
    fields.Field("Story", Story);
    fields.Field("Image", Image);
    fields.Field("StartItems", StartItems);
    fields.Field("StartTreasures", StartTreasures);
}
