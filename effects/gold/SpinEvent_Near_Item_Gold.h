#pragma once
// The item earns AddGold for every neighbour that shows one of NearItems (two such neighbours
// count twice). Source and matching neighbours light up together, once.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Near_Item_Gold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Near_Item_Gold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Near_Item_Gold; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
