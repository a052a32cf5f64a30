#pragma once
// Listed items change by their own chance effect UpgradeMultiple times as often. Queried by the
// self-change phase.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class StageGameData;

class Treasure_SpinEvent_Item_Change_Upgrade_Percent final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Change_Upgrade_Percent;

    std::vector<Item> Items;
    float UpgradeMultiple = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Change_Upgrade_Percent"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // The factor on the item's change chance: the UpgradeMultiple of the latest acquired owned
    // treasure of the kind that lists the item (several do not combine); 1 when none does.
    static float Event(const StageGameData& run, Item item);
};
