#pragma once
// After Turn spins on the grid the item leaves, with its last words, but first pays its own gold
// of this spin into its slot. The slot counts the spins unless the item lasts a single spin.

#include <cstdint>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Turn_RemoveSelf final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    int32_t Turn = 0;

    std::string_view ClassName() const override { return "SpinEvent_Turn_RemoveSelf"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Turn_RemoveSelf; }
    bool GetShowTurnFlag() const override { return Turn > 1; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
