#pragma once
// The next item offer's Rare, Epic and Unique weights grow with the listed items shown at the end
// of a spin: per listed item, a factor of AddPercent times its number of cells. A listed item
// that is not shown gives a factor of 0, so the treasure wants all of them on the grid.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"
#include "slot/SlotList.h"

class IRun;

class Treasure_SpinEvent_Item_Add_RarePercent final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Add_RarePercent;

    std::vector<Item> Items;
    float AddPercent = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Add_RarePercent"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Last phase, with `_slots` the visible cells that hold an item: for each owned treasure of
    // the kind and each entry of its Items, the three factors are multiplied by AddPercent x the
    // number of those cells showing the entry (StageGameData::PlusRarePercent).
    static void Event(IRun& game, const SlotList& _slots);
};
