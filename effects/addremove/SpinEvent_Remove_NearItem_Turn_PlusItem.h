#pragma once
// Two steps in one spin. Early, in the turn phase, every Turn spins on the grid the item brings
// AddItems into the run. Later, in the Remove_NearItem phase after the plain removers, it
// consumes its listed neighbours exactly as SpinEvent_Remove_NearItem does, items it has just
// brought in included when they landed next to it.

#include <cstdint>
#include <utility>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_Turn_PlusItem final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    Effect TargetEffect = Effect::None;
    bool RemoveSelf = false;
    int32_t Turn = 0;
    std::vector<Item> AddItems;
    Effect AddEffect = Effect::None;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_Turn_PlusItem"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_Turn_PlusItem; }
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    // The removal step; the Remove_NearItem phase calls it through Event.
    engine::Task RemoveNearItemEvent(SpinEventCall call) const;
    engine::Task Event(SpinEventCall call) const override { return RemoveNearItemEvent(std::move(call)); }
    // The adding step, in the turn phase.
    engine::Task TurnEvent(SpinEventCall call) const override;
};
