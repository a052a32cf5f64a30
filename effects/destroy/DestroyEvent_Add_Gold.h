#pragma once
// Leaves a whole amount drawn from Gold (both ends included) on the item's slot, times the
// multiplier the item had when it was destroyed.

#include "rulecore/DestroyEventBase.h"
#include "rulecore/MinMaxClass.h"

class DestroyEvent_Add_Gold final : public DestroyEventBase {
public:
    MinMaxClass Gold;

    std::string_view ClassName() const override { return "DestroyEvent_Add_Gold"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Add_Gold; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;
};
