#pragma once
// Counts listed neighbours (consuming them unless Remove_NearItem_Flag is off) into the instance's
// Stack; at Stack it gives PlusItems (or one of them, rarity-weighted, with
// Plus_Randomg_Item_Flag), optionally leaving to make room, and stops for this spin: it pays at
// most once per run of the effect.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_Stack_PlusItem final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;
    bool Remove_NearItem_Flag = true;
    int32_t Stack = 0;
    bool Plus_Randomg_Item_Flag = false;
    std::vector<Item> PlusItems;
    Effect PlusEffect = Effect::None;
    bool Remove_Self_Flag = false;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_Stack_PlusItem"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_Stack_PlusItem; }
    bool GetShowStackFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;

private:
    // Gives the reward; each addition is offered the slot of the one before. Returns the slot of
    // the last addition (or `offered` when nothing was added).
    Slot* GivePlusItems(IRun& run, Slot* offered) const;
};
