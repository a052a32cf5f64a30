#pragma once
// Each listed item on the grid is destroyed with a chance of Percent per treasure, with its last
// words, in a phase of its own after Turn_RemoveSelf.

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "rulecore/TreasureSpinEventBase.h"

class Slot;
class IRun;
class StageItemData;

class Treasure_SpinEvent_Item_Percent_Destroy final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Percent_Destroy;

    std::vector<Item> Items;
    float Percent = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Percent_Destroy"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // One step of the phase Treasure_Percent_RemoveSelf for the cell `_Slot` and the instance on
    // it: every owned treasure of the kind that lists the item rolls; on r <= Percent / 100 the
    // cell shakes for 0.5 s and the instance is destroyed with its last words. Later treasures
    // still roll for the same instance: a second success shakes the emptied cell and repeats the
    // destroy operation, which then only counts a removal. The step ends at the next frame.
    static engine::Task Event(IRun& game, Slot& _Slot, std::shared_ptr<StageItemData> _data);

    static constexpr float kShakeSeconds = 0.5f;
};
