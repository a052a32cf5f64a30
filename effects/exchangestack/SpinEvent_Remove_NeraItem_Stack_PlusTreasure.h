#pragma once
// Consumes listed neighbours and counts them into the instance's Stack; at Stack the run gets
// PlusTreasure, once: when the treasure is already owned the count only starts again, and the
// slot stops showing it. (The class name keeps its authored spelling; content uses it.)

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NeraItem_Stack_PlusTreasure final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;
    int32_t Stack = 0;
    Treasure PlusTreasure = Treasure::Xenaris;
    // Authored with the effect but read by no rule.
    Effect AddEffect = Effect::None;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NeraItem_Stack_PlusTreasure"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_Stack_PlusTreasure; }
    // The count only means something while the treasure can still be won.
    bool GetShowStackFlag() const override;
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
