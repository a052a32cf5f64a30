#pragma once
// Every listed item added to the run, from any source, pays AddGold into the run at once.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_If_Item_Add_Plus_Gold final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::If_Item_Add_Plus_Gold;

    std::vector<Item> PlusItems;
    int32_t AddGold = 0;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_If_Item_Add_Plus_Gold"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    void VisitFields(FieldVisitor& fields) override;

    // An ordinary item (not a token) is being added (StageGameManager::AddItem, after the
    // experience count, before it is placed): every owned treasure of the kind that lists it adds
    // AddGold to the run's gold, without a fly-up.
    static void Event(IRun& game, Item _item);
};
