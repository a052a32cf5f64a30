#pragma once
// Any item destroyed on the grid brings Items through the treasure with a chance of Percent; they
// fly from the treasure's cell at the collection.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Destroy_Percent_Plus_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Destroy_Percent_Plus_Item;

    std::vector<Item> Items;
    float Percent = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Destroy_Percent_Plus_Item"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // After the grid destroy of an item: every owned treasure of the kind rolls, and on
    // r <= Percent / 100 adds its items, noting them in its PlusItems.
    static void Event(IRun& game);
};
