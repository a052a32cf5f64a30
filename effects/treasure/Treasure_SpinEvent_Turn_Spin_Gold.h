#pragma once
// Every Turn spins, at the gold collection, pays a whole number of gold drawn from PlusGold.

#include <cstdint>

#include "rulecore/MinMaxClass.h"
#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Turn_Spin_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Turn_Spin_Gold;

    MinMaxClass PlusGold;
    int32_t Turn = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Turn_Spin_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    // Gold collection: each owned treasure of the kind whose Turn has reached the period gains the
    // drawn gold and starts counting again.
    static void Event(IRun& game);
};
