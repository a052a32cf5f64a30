#pragma once
// The item consumes every neighbour that shows one of RemoveItems and keeps AddGold more gold
// per spin for each, for the rest of the run (this spin's collection included).

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_Add_Eternal_Gold final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    Effect TargetEffect = Effect::None;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_Add_Eternal_Gold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_Add_Eternal_Gold; }
    // The slot shows what the item has gathered so far.
    bool GetShowEternalFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
