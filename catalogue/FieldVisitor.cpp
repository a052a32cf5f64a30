#include "catalogue/FieldVisitor.h"

// The range type belongs to the run's math utilities; the overload is compiled once they are in
// the tree, so effects can visit a MinMaxClass field directly.
#if __has_include("run/MinMaxClass.h")
#include "run/MinMaxClass.h"

void FieldVisitor::Field(std::string_view name, MinMaxClass& range) {
    VisitRange(name, range.min, range.max);
}
#endif
