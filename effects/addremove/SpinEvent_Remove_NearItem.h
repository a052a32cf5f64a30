#pragma once
// The item consumes every neighbour that shows one of RemoveItems, one step per neighbour in
// neighbour order; each consumed neighbour is destroyed and leaves its last words. With
// RemoveSelf it consumes only the first such neighbour and then destroys itself.
//
// The other members of the removal family build on the two static steps below.

#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    Effect TargetEffect = Effect::None;
    bool RemoveSelf = false;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;

    // The whole scan with the given fields (SpinEvent_Remove_NearItem_Turn_PlusItem shares it).
    // Ends right after its last step, without a further frame.
    static engine::Task RemoveNearItems(SpinEventCall call, Effect selfEffect,
                                        const std::vector<Item>& removeItems, Effect targetEffect,
                                        bool removeSelf);
    // The show-and-wait step of one catch: `selfEffect` on the acting slot and `targetEffect` on
    // the caught slot start together, then the step waits for the longer one.
    static engine::Task ShowCatch(SpinEventCall call, const Slot& caught, Effect selfEffect,
                                  Effect targetEffect);
};
