#pragma once
// A destroyed treasure leaves AddGold: its cell shakes and the gold flies up from it.

#include <cstdint>

#include "rulecore/TreasureDestroyEventBase.h"

class Treasure_DestroyEvent_Add_Gold final : public TreasureDestroyEventBase {
public:
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "Treasure_DestroyEvent_Add_Gold"; }
    TreasureDestroyEvent GetTreasureDestroyEvent() const override { return TreasureDestroyEvent::Add_Gold; }
    void VisitFields(FieldVisitor& fields) override;

    // One gold fly-up of AddGold from the treasure's cell (the default start when it is on another
    // page); the cell shakes for 0.5 s; then the fly-up plays, which credits the gold.
    engine::Task Event(TreasureDestroyCall call) const override;
};
