#pragma once
// With a Percent chance (r < p / 100) the item's slot gets PlusGold. The gold lies on the slot,
// not on the item, so it is paid even if the item leaves the grid later in the spin.

#include <cstdint>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Add_Percent_Gold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    float Percent = 0;  // percent
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Add_Percent_Gold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Add_Percent_Gold; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
