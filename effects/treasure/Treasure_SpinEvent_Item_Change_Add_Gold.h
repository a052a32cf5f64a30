#pragma once
// A listed item that a change effect is about to replace leaves AddGold on its cell.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class Slot;
class IRun;

class Treasure_SpinEvent_Item_Change_Add_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Change_Add_Gold;

    std::vector<Item> Items;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Change_Add_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Before the old instance on `_slot` is destroyed: the cell's Gold += AddGold for every owned
    // treasure of the kind that lists `_item`.
    static void Event(IRun& game, Slot& _slot, Item _item);
};
