#pragma once
// A kind the authors described but never gave a rule: a treasure of it only shows its record.
// No hook asks for it, so it gives no gold to any item.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Add_SpinGold_Turn_Remove;

    std::vector<Item> Items;
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;
};
