#pragma once
// Counts listed neighbours (consuming them unless Remove_NearItem_Flag is off) into the instance's
// Stack; at Stack the acting slot receives a draw from PlusGold for this spin and the count starts
// again. With Remove_Self_Flag the item leaves at every payout, yet the scan goes on: later
// neighbours still count on the departed instance and pay into the same slot.

#include <cstdint>
#include <vector>

#include "rulecore/MinMaxClass.h"
#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_Stack_PlusGold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;
    bool Remove_NearItem_Flag = true;
    int32_t Stack = 0;
    MinMaxClass PlusGold;
    bool Remove_Self_Flag = false;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_Stack_PlusGold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_Stack_PlusGold; }
    bool GetShowStackFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
