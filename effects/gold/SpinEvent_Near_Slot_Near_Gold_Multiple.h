#pragma once
// Every neighbour that shows an item, whatever it is, has a RandomPercent chance (r <= p / 100,
// one roll per neighbour in neighbour order) of having its gold of this spin multiplied by
// GoldMultiple. The source and the lucky neighbours light up together, once.

#include "rulecore/SpinEventBase.h"

class SpinEvent_Near_Slot_Near_Gold_Multiple final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    Effect TargetEffect = Effect::None;
    float RandomPercent = 0;  // percent
    float GoldMultiple = 0;

    std::string_view ClassName() const override { return "SpinEvent_Near_Slot_Near_Gold_Multiple"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Near_Slot_Near_Gold_Multiple; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
