#pragma once
// Makes the better rarities likelier in the item offer that follows the spin: the pending
// factors of Rare, Epic and Unique are multiplied by MultipleValue (Normal keeps its weight).
// Several sources multiply; the offer uses the factors up.

#include "rulecore/SpinEventBase.h"

class SpinEvent_Add_RarePercent final : public SpinEventBase {
public:
    float MultipleValue = 0;

    std::string_view ClassName() const override { return "SpinEvent_Add_RarePercent"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Add_RarePercent; }
    void VisitFields(FieldVisitor& fields) override;

    void EventNow(SpinEventCall call) const override;
};
