#pragma once
// Leaves Count different treasures of rarity Rare that the run does not own yet, drawn
// uniformly from that rarity's offer pool (fewer when the pool runs out).

#include <cstdint>

#include "rulecore/DestroyEventBase.h"

class DestroyEvent_Add_Random_Relic final : public DestroyEventBase {
public:
    ItemRare Rare = ItemRare::Normal;
    int32_t Count = 0;

    std::string_view ClassName() const override { return "DestroyEvent_Add_Random_Relic"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Add_Random_Relic; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;
};
