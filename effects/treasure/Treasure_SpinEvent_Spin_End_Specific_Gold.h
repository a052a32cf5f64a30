#pragma once
// A consolation for a poor spin: when the cells earned SpecificGold or less, pays AddGold.

#include <cstdint>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Spin_End_Specific_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Spin_End_Specific_Gold;

    int32_t SpecificGold = 0;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Spin_End_Specific_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Gold collection, last of the treasure kinds: `_totalGold` is what the cells of this spin
    // earned, before any treasure gold. Gold += AddGold when SpecificGold >= `_totalGold`.
    static void Event(IRun& game, int32_t _totalGold);
};
