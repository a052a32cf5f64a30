/*
 * Hands the range's two bounds over by reference, so a visitor can overwrite them.
 */
#include "rulecore/FieldVisitor.h"

#include "rulecore/MinMaxClass.h"

void FieldVisitor::Field(std::string_view name, MinMaxClass& range) {
    VisitRange(name, range.min, range.max);
}
