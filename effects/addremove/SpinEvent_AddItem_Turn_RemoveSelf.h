#pragma once
// The item brings AddItems into the run in every spin it stands on the grid, one after the
// other, and once it has stood there Remove_Turn spins it destroys itself (its last words play).

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_AddItem_Turn_RemoveSelf final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> AddItems;
    Effect TargetEffect = Effect::None;
    int32_t Remove_Turn = 0;

    std::string_view ClassName() const override { return "SpinEvent_AddItem_Turn_RemoveSelf"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::AddItem_Turn_RemoveSelf; }
    // The player sees how long the item has left.
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
