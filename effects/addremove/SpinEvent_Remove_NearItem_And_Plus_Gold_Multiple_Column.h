#pragma once
// The item consumes the first neighbour that shows one of RemoveItems and in return multiplies
// this spin's gold of every other item of its own column by GoldMultiple.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    Effect TargetEffect = Effect::None;
    int32_t GoldMultiple = 0;
    Effect GoldEffect = Effect::None;

    std::string_view ClassName() const override {
        return "SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column";
    }
    SpinEvent GetSpinEvent() const override {
        return SpinEvent::Remove_NearItem_And_Plus_Gold_Multiple_Column;
    }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
