#pragma once
// Every neighbour that shows one of NearItems has its gold of this spin multiplied by
// GoldMultiple. Two such sources next to one neighbour multiply it twice.

#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Near_Item_Near_Gold_Multiple final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;
    float GoldMultiple = 0;

    std::string_view ClassName() const override { return "SpinEvent_Near_Item_Near_Gold_Multiple"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Near_Item_Near_Gold_Multiple; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
