#pragma once
// Every Stack-th spin token used to redraw the item offer brings AddItems.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_SpinItem_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::SpinItem_Item;

    int32_t Stack = 0;
    std::vector<Item> AddItems;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_SpinItem_Item"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    // A reward on every token needs no counter.
    bool GetShowStackFlag() const override { return Stack > 1; }
    void VisitFields(FieldVisitor& fields) override;

    // A spin token was spent: every owned treasure of the kind counts it; on reaching Stack it
    // adds its items and counts from 0 again. The cell shows the new count at the row's next
    // refresh (the offer's closing), not here.
    static void Event(IRun& game);
};
