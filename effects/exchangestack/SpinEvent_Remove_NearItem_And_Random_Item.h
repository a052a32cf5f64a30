#pragma once
// Consumes listed neighbours (unless RemoveFlag is off) and gives AddCount items for each, every
// one drawn evenly from the keys of Add_ItemPercent. The items are handed out without waiting
// for their effects: the scan moves straight on to the next neighbour.

#include <cstdint>
#include <utility>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Remove_NearItem_And_Random_Item final : public SpinEventBase {
public:
    Effect SelfEffect = Effect::None;
    std::vector<Item> RemoveItems;
    Effect RemoveEffect = Effect::None;
    // The items that can be given; the numbers are authored but every key is equally likely.
    std::vector<std::pair<Item, int32_t>> Add_ItemPercent;
    Effect AddEffect = Effect::None;
    int32_t AddCount = 1;
    bool RemoveFlag = true;

    std::string_view ClassName() const override { return "SpinEvent_Remove_NearItem_And_Random_Item"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Remove_NearItem_And_Plus_Random_Item; }
    void VisitFields(FieldVisitor& fields) override;

    engine::Task Event(SpinEventCall call) const override;
};
