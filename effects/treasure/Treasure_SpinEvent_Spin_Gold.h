#pragma once
// Pays a whole number of gold drawn from PlusGold at every gold collection.

#include "rulecore/MinMaxClass.h"
#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Spin_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Spin_Gold;

    MinMaxClass PlusGold;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Spin_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Gold collection: Gold += a whole number drawn uniformly from PlusGold, both ends included.
    static void Event(IRun& game);
};
