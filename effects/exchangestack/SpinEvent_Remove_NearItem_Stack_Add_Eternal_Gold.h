#pragma once
// Counts listed neighbours (consuming them unless RemoveFlag is off) into the instance's Stack;
// every time the count reaches Stack, the instance keeps AddGold more gold for the rest of the
// run and starts counting again. The slot shows the count and the kept gold.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    bool RemoveFlag = true;
    Effect TargetEffect = Effect::None;
    int32_t Stack = 0;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_Stack_Add_Eternal_Gold; }
    bool GetShowEternalFlag() const override { return true; }
    bool GetShowStackFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
