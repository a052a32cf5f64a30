#pragma once
// The first Count boxes of the item offer that follows this spin are drawn from rarity `rare`.
// The guarantee does not outlive the spin's offer: the next spin drops whatever is left.

#include <cstdint>

#include "rulecore/DestroyEventBase.h"

class DestroyEvent_Next_Add_Must_Rare final : public DestroyEventBase {
public:
    ItemRare rare = ItemRare::Normal;
    int32_t Count = 0;

    std::string_view ClassName() const override { return "DestroyEvent_Next_Add_Must_Rare"; }
    DestroyEvent GetDestroyEvent() const override { return DestroyEvent::Next_Add_Must_Rare; }
    void VisitFields(FieldVisitor& fields) override;

    void Event(DestroyEventCall call) const override;
};
