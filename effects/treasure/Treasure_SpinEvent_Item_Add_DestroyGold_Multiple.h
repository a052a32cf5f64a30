#pragma once
// A listed item destroyed on the grid multiplies the gold on its cell by Multiple, after its last
// words (so it multiplies what they left there too).

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class Slot;
class IRun;

class Treasure_SpinEvent_Item_Add_DestroyGold_Multiple final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Add_DestroyGold_Multiple;

    std::vector<Item> Items;
    float Multiple = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Add_DestroyGold_Multiple"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Inside the grid destroy of `_slot`, after the item's last words: for every owned treasure of
    // the kind that lists `_item`, one after the other, the cell's Gold becomes Multiple x Gold in
    // 32-bit float, truncated toward 0 (and held at the ends of the gold range).
    static void Event(IRun& game, Slot& _slot, Item _item);
};
