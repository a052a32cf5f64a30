#pragma once
// A treasure that lasts Remove_Turn spins: at the end of the phase Turn_RemoveSelf of that spin
// it plays its destroy effect and leaves the run.

#include <cstdint>

#include "engine/core/Task.h"
#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Turn_Remove final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Turn_Remove;

    int32_t Remove_Turn = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Turn_Remove"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    // End of the phase Turn_RemoveSelf: the owned treasures of the kind are listed once; each one
    // whose Turn has reached Remove_Turn is destroyed (StageGameManager::DestroyTreasure), and the
    // next one is looked at only when that has finished.
    static engine::Task Event(IRun& game);
};
