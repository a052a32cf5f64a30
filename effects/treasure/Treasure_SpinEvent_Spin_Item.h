#pragma once
// Every Turn spins, at the gold collection, adds PlusItems; they fly from the treasure's cell.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Spin_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Spin_Item;

    int32_t Turn = 0;
    std::vector<Item> PlusItems;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Spin_Item"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    // A period of one fires every spin: a counter that never leaves 0 tells nothing.
    bool GetShowTurnFlag() const override { return Turn > 1; }
    void VisitFields(FieldVisitor& fields) override;

    // Gold collection: each owned treasure of the kind whose Turn has reached the period adds its
    // items and starts counting again.
    static void Event(IRun& game);
};
