#pragma once
// Every spin token used to redraw the item offer pays PlusGold.

#include <cstdint>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_SpinItem_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::SpinItem_Gold;

    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_SpinItem_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // A spin token was spent: every owned treasure of the kind adds PlusGold to the run's gold
    // with the total-gold display.
    static void Event(IRun& game);
};
