#pragma once
// Turns listed neighbours into their counterparts: a neighbour showing a key of
// RemoveAndPlusItems is consumed and the item it maps to is added somewhere on the grid. The new
// item gets no effect of its own and, without a free slot, is simply owned.

#include <utility>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_And_Plus_Specific_Item final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    // Consumed item -> the item given for it, in authored order.
    std::vector<std::pair<Item, Item>> RemoveAndPlusItems;
    Effect TargetEffect = Effect::None;
    // Authored with the effect but read by no rule.
    Effect AddEffect = Effect::None;
    bool Add_Random_Flag = false;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_And_Plus_Specific_Item"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_And_Plus_Specific_Item; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;

private:
    // What the slot's item is exchanged for; none when the slot is empty or its item is no key.
    const Item* FindPlusItem(const Slot& slot) const;
};
