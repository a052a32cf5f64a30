#pragma once
// Every item removed with a removal token pays Add_Gold.

#include <cstdint>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_RemoveItem_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::RemoveItem_Gold;

    int32_t Add_Gold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_RemoveItem_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // An item was removed with a token: every owned treasure of the kind adds Add_Gold to the
    // run's gold with the total-gold display.
    static void Event(IRun& game);
};
