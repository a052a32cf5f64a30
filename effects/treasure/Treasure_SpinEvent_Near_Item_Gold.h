#pragma once
// A listed item earns PlusGold for every neighbour (diagonals included) that shows one of
// Near_Items, paid with the item's own gold at the collection.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "slot/SlotList.h"

class Slot;
class StageItemData;

class Treasure_SpinEvent_Near_Item_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Near_Item_Gold;

    std::vector<Item> Items;
    std::vector<Item> Near_Items;
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Near_Item_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // One step of the phase Treasure_Near_Item_Gold for the cell `_Slot` and the instance standing
    // on it: every owned treasure of the kind that lists the instance's item adds PlusGold to the
    // instance's PlusGold per qualifying neighbour. The step ends at the next frame.
    static engine::Task Event(Slot& _Slot, std::shared_ptr<StageItemData> _data, SlotList _NearSlots);
};
