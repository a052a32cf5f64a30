#pragma once
// When an instalment cannot be paid, the treasure is given up instead and the run gets one more
// spin (the tax desk does both).

#include <memory>

#include "rulecore/TreasureSpinEventBase.h"

class StageGameData;
class StageTreasureData;

class Treasure_SpinEvent_Tax_NoMoney_Skip final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Tax_NoMoney_Skip;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Tax_NoMoney_Skip"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }

    // The first owned treasure of the kind in acquisition order, or nullptr.
    static std::shared_ptr<StageTreasureData> Event(const StageGameData& run);
};
