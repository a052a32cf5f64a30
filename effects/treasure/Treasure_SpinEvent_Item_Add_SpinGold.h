#pragma once
// Listed items earn PlusGold more in every spin. Queried by an owned item's gold.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class StageGameData;

class Treasure_SpinEvent_Item_Add_SpinGold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Add_SpinGold;

    std::vector<Item> Items;
    int32_t PlusGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Add_SpinGold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // The sum of PlusGold over the owned treasures of the kind that list the item; 0 when none.
    static int32_t GetGold(const StageGameData& run, Item item);
};
