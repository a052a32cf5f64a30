#pragma once
// Consumes listed neighbours and counts them into the instance's Stack for good (no threshold,
// never reset); then every neighbour showing one of NearPlusGoldItems receives Stack x
// Stack_Per_PlusGold gold on its slot for this spin.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearRemoveItems;
    Effect TargetEffect = Effect::None;
    std::vector<Item> NearPlusGoldItems;
    Effect GoldEffect = Effect::None;
    int32_t Stack_Per_PlusGold = 0;

    std::string_view ClassName() const override {
        return "SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold";
    }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_Stack_Near_Item_Near_Gold; }
    bool GetShowStackFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
