#pragma once
// The item earns PlusGold for every other owned instance of one of InvenItems, wherever it is:
// on the grid, on a hidden slot or not placed at all. Listing the item's own identifier counts
// its siblings, never the instance itself.

#include <cstdint>
#include <vector>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Inven_Item_Plus_Gold final : public SpinEventBase {
public:
    std::vector<Item> InvenItems;
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Inven_Item_Plus_Gold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Inven_Item_Plus_Gold; }
    void VisitFields(FieldVisitor& fields) override;

    void EventNow(SpinEventCall call) const override;
};
