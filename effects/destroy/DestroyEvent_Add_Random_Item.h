#pragma once
// Leaves AddCount items drawn from RandomItems (a rarity by the balance weights first, then one
// of the listed items of that rarity), each placed like DestroyEvent_Add_Item's.

#include <cstdint>
#include <vector>

#include "rulecore/DestroyEventBase.h"

class DestroyEvent_Add_Random_Item final : public DestroyEventBase {
public:
    Effect AddEffect = Effect::None;
    std::vector<Item> RandomItems;
    int32_t AddCount = 1;

    std::string_view ClassName() const override { return "DestroyEvent_Add_Random_Item"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Add_Random_Item; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;
};
