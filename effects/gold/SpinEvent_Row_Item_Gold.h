#pragma once
// The item earns AddGold for every other slot of its row that shows one of Items, looked at
// from left to right, each match with its own beat.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Row_Item_Gold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> Items;
    Effect TargetEffect = Effect::None;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Row_Item_Gold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Row_Item_Gold; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
