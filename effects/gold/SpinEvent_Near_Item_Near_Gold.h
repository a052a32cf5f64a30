#pragma once
// Every neighbour that shows one of NearItems earns PlusGold: the item feeds the others rather
// than itself. The neighbours light up one after the other.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Near_Item_Near_Gold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Near_Item_Near_Gold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Near_Item_Near_Gold; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
