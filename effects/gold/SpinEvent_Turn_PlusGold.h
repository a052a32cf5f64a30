#pragma once
// Every Turn spins on the grid the item pays AddGold once and starts counting again. The count
// is the instance's TurnIndex, which rises when the reels stop, so Turn 3 pays in every third
// spin the item is visible in; the slot shows the count.

#include <cstdint>

#include "rulecore/SpinEventBase.h"

class SpinEvent_Turn_PlusGold final : public SpinEventBase {
public:
    int32_t Turn = 0;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "SpinEvent_Turn_PlusGold"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Turn_PlusGold; }
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    void EventNow(SpinEventCall call) const override;
};
