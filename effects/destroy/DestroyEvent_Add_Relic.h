#pragma once
// Leaves the treasure AddTreasure to the run; nothing when the run owns it already.

#include "rulecore/DestroyEventBase.h"

class DestroyEvent_Add_Relic final : public DestroyEventBase {
public:
    Treasure AddTreasure = Treasure::Null;

    std::string_view ClassName() const override { return "DestroyEvent_Add_Relic"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Add_Relic; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;
};
