#pragma once
// Any item destroyed on the grid pays PlusGold through the treasure with a chance of Percent.

#include <cstdint>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Destroy_Percent_Plus_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Destroy_Percent_Plus_Gold;

    float Percent = 0;
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Destroy_Percent_Plus_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // After the grid destroy of an item: every owned treasure of the kind rolls, and on
    // r <= Percent / 100 its Gold += PlusGold (paid at this spin's collection).
    static void Event(IRun& game);
};
