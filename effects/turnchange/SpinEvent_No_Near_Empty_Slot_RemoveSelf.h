#pragma once
// The item leaves, with its last words, once every existing neighbour slot is taken: all eight
// inside the grid, all five at an edge, all three in a corner.

#include "rulecore/SpinEventBase.h"

class SpinEvent_No_Near_Empty_Slot_RemoveSelf final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;

    std::string_view ClassName() const override { return "SpinEvent_No_Near_Empty_Slot_RemoveSelf"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::No_Near_Empty_Slot_RemoveSelf; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
