#pragma once
// The longer the item stayed, the more it leaves: Gold_Per_Spin for every spin of its TurnIndex,
// times the multiplier it had when it was destroyed, on its slot. The slot shows the count.

#include <cstdint>

#include "rulecore/DestroyEventBase.h"

class DestroyEvent_Add_Gold_Per_Spin final : public DestroyEventBase {
public:
    int32_t Gold_Per_Spin = 0;

    std::string_view ClassName() const override { return "DestroyEvent_Add_Gold_Per_Spin"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Add_Gold_Per_Spin; }
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;
};
