#pragma once
// Brings AddItems once, when the treasure is acquired.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Add_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Add_Item;

    std::vector<Item> AddItems;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Add_Item"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // The one hook that acts on one effect rather than walking the owned treasures: the acquired
    // treasure's own effect adds its items, in order, before the treasure joins the run. Other
    // owned treasures of the kind gave theirs when they were acquired.
    void Event(IRun& game) const;
};
