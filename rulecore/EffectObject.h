#pragma once
// Root of every authored effect object (item spin and destroy effects, treasure effects).
// An effect is created by its class name when content loads and is never changed afterwards;
// its public fields are its authored parameters.

#include <string_view>

#include "rulecore/FieldVisitor.h"

class EffectObject {
public:
    virtual ~EffectObject() = default;

    // The class name that content files use to create this effect ("SpinEvent_Near_Item_Gold").
    virtual std::string_view ClassName() const = 0;

    // Lists every authored parameter by its exact name, in declaration order. Effects without
    // parameters keep the default.
    virtual void VisitFields(FieldVisitor&) {}
};
