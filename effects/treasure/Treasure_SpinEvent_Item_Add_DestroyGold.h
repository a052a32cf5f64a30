#pragma once
// A listed item destroyed on the grid leaves PlusGold on its cell, before its last words.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class Slot;
class IRun;

class Treasure_SpinEvent_Item_Add_DestroyGold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Add_DestroyGold;

    std::vector<Item> Items;
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Add_DestroyGold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Inside the grid destroy of `_slot`, once it has been emptied: the cell's Gold += PlusGold
    // for every owned treasure of the kind that lists `_item`.
    static void Event(IRun& game, Slot& _slot, Item _item);
};
