#pragma once
// Multiplies this spin's gold of every item around the destroyed slot by Multiple. Neighbours
// whose gold was already collected keep what they paid.

#include "rulecore/DestroyEventBase.h"

class DestroyEvent_Near_Slot_Gold_Multiple final : public DestroyEventBase {
public:
    Effect TargetEffect = Effect::None;
    float Multiple = 0;

    std::string_view ClassName() const override { return "DestroyEvent_Near_Slot_Gold_Multiple"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Near_Slot_Gold_Multiple; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;
};
