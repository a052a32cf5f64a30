#pragma once
// A listed item destroyed on the grid is replaced: PlusItems are added (with RandomFlag, one of
// them), before its last words.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_If_Item_Removed_Plus_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::If_Item_Removed_Plus_Item;

    std::vector<Item> RemoveItems;
    std::vector<Item> PlusItems;
    bool RandomFlag = false;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_If_Item_Removed_Plus_Item"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Inside the grid destroy, once the cell has been emptied: every owned treasure of the kind
    // whose RemoveItems lists `_item` adds its items (an empty PlusItems adds nothing).
    static void Event(IRun& game, Item _item);
};
