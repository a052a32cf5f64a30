#pragma once
// Listed items lose their spin effect: no phase selects them, their slots show no counters and
// all their instances group together. Their last words still play.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class StageGameData;

class Treasure_SpinEvent_Item_No_SpinEvent final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_No_SpinEvent;

    std::vector<Item> Items;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_No_SpinEvent"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // Some owned treasure of the kind lists the item.
    static bool Event(const StageGameData& run, Item item);
};
