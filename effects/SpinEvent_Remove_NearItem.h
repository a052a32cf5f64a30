#pragma once
// The item consumes every neighbour that shows one of RemoveItems, one step per neighbour in
// neighbour order; each consumed neighbour is destroyed and leaves its last words. With
// RemoveSelf it consumes only the first such neighbour and then destroys itself.
//
// RemoveNearItems is that neighbour scan on its own; the other members of the removal family
// run it with their own fields and hand out their gain after each removal.

#include <functional>
#include <vector>

#include "slot/SpinEventBase.h"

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

    // For each neighbour of the acting slot, in order, that shows one of `removeItems` when the
    // scan reaches it: `selfEffect` on the acting slot and `targetEffect` on the neighbour, the
    // wait, then the neighbour's instance is destroyed and `afterRemoval` runs. With `removeSelf`
    // the scan stops after the first removal, destroying whatever instance then stands on the
    // acting slot. Ends right after the last step, without a further frame.
    //
    // `removeItems` must outlive the scan; the calling effect's own field does.
    static engine::Task RemoveNearItems(SpinEventCall call, Effect selfEffect,
                                        const std::vector<Item>& removeItems, Effect targetEffect,
                                        bool removeSelf, std::function<void()> afterRemoval);

    // Whether the slot shows one of the items, now.
    static bool ShowsOneOf(const Slot& slot, const std::vector<Item>& items);
};
