#pragma once
// Listed items' gold is multiplied by Multiple in every spin. Queried by an owned item's gold.

#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class StageGameData;

class Treasure_SpinEvent_Item_Add_SpinGold_Multiple final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Add_SpinGold_Multiple;

    std::vector<Item> Items;
    float Multiple = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Add_SpinGold_Multiple"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // The product of Multiple over the owned treasures of the kind that list the item; 1 when none.
    static float GetMultiple(const StageGameData& run, Item item);
};
