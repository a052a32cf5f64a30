#pragma once
// Every listed item destroyed on the grid lowers every instalment from then on by RemoveTax.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class StageGameData;
class IRun;

class Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Destroy_Item_Plus_Stack_Remove_Tax;

    std::vector<Item> Items;
    int32_t RemoveTax = 0;

    std::string_view ClassName() const override {
        return "Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax";
    }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    bool GetShowStackFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    // Before the grid destroy of `_item`: every owned treasure of the kind that lists it gains
    // RemoveTax on its Stack and refreshes its cell.
    static void Event(IRun& game, Item _item);
    // What every instalment is lowered by: the sum of Stack over the owned treasures of the kind.
    // The stacks are never used up.
    static int64_t GetRemoveTax(const StageGameData& run);
};
