#pragma once
// The item consumes every neighbour that shows one of RemoveItems and puts Gold on its own slot
// for each. The gold lies on the slot, so it is paid even if the item leaves the grid later.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_And_PlusGold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    Effect TargetEffect = Effect::None;
    int32_t Gold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_And_PlusGold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_And_PlusGold; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
