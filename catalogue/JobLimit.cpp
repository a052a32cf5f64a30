/*
 * Lists both fields of a job restriction for any visitor.
 */
#include "catalogue/JobLimit.h"

#include "rulecore/FieldVisitor.h"

void JobLimit::VisitFields(FieldVisitor& fields) {
    fields.Field("job", job);
    fields.Field("Level", Level);
}
