#pragma once
// Every Stack-th item removed with a removal token brings AddItems.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_RemoveItem_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::RemoveItem_Item;

    int32_t Stack = 0;
    std::vector<Item> AddItems;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_RemoveItem_Item"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    // A reward on every token needs no counter.
    bool GetShowStackFlag() const override { return Stack > 1; }
    void VisitFields(FieldVisitor& fields) override;

    // An item was removed with a token: every owned treasure of the kind counts it; on reaching
    // Stack it counts from 0 again and adds its items; then its cell is refreshed.
    static void Event(IRun& game);
};
