#pragma once
// A destroyed treasure leaves AddItems: they are added, its cell shakes, and they fly from it.

#include <vector>

#include "rulecore/TreasureDestroyEventBase.h"

class Treasure_DestroyEvent_Add_Item final : public TreasureDestroyEventBase {
public:
    std::vector<Item> AddItems;

    std::string_view ClassName() const override { return "Treasure_DestroyEvent_Add_Item"; }
    TreasureDestroyEvent GetTreasureDestroyEvent() const override { return TreasureDestroyEvent::Add_Item; }
    void VisitFields(FieldVisitor& fields) override;

    // Each item in order gets a fly-in from the treasure's cell (the default start when it is on
    // another page) and is added to the run; the cell shakes for 0.5 s (the time passes without a
    // cell too); then the fly-ins play and are waited for.
    engine::Task Event(TreasureDestroyCall call) const override;
};
