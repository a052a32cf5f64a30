#pragma once
// After Turn spins on the grid the item turns into ChangeItem on its own slot (a fresh instance:
// it earns nothing in the spin it appears in). The slot counts the spins.

#include <cstdint>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Turn_ChangeItem final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    int32_t Turn = 0;
    Item ChangeItem = Item::Coin;

    std::string_view ClassName() const override { return "SpinEvent_Turn_ChangeItem"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Turn_ChangeItem; }
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
