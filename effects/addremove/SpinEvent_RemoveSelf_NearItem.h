#pragma once
// The item destroys itself (its last words play) when one of NearItems stands next to it; the
// neighbour stays. Every listed neighbour gets its step, even once the item is gone.

#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_RemoveSelf_NearItem final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> NearItems;
    Effect TargetEffect = Effect::None;

    std::string_view ClassName() const override { return "SpinEvent_RemoveSelf_NearItem"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::RemoveSelf_NearItem; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
