#pragma once
// A listed item destroyed on the grid brings AddItems with a chance of Percent.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Destroy_Item_Percent_Plus_Item;

    std::vector<Item> RemoveItems;
    std::vector<Item> AddItems;
    float Percent = 0;

    std::string_view ClassName() const override {
        return "Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item";
    }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Before the grid destroy of `_item`: every owned treasure of the kind whose RemoveItems lists
    // it refreshes its cell and, on r <= Percent / 100, adds its items.
    static void Event(IRun& game, Item _item);
};
