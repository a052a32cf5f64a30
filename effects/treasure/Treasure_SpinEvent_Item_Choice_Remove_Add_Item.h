#pragma once
// Every Turn spins, at the end of the item-adding phase, adds AddItems (or, with RandomFlag, one
// of them). The price: while the run owns a treasure of this kind, every item offer has two
// boxes instead of three.

#include <cstdint>
#include <vector>

#include "rulecore/TreasureSpinEventBase.h"

class IRun;

class Treasure_SpinEvent_Item_Choice_Remove_Add_Item final : public TreasureSpinEventBase {
public:
    static constexpr TreasureSpinEvent kKind = TreasureSpinEvent::Item_Choice_Remove_Add_Item;

    int32_t Turn = 0;
    std::vector<Item> AddItems;
    bool RandomFlag = false;

    std::string_view ClassName() const override { return "Treasure_SpinEvent_Item_Choice_Remove_Add_Item"; }
    TreasureSpinEvent GetTreasureSpinEvent() const override { return kKind; }
    bool GetShowTurnFlag() const override { return true; }
    void VisitFields(FieldVisitor& fields) override;

    // End of the phase AddItem: each owned treasure of the kind whose Turn has reached the period
    // starts counting again and adds its items (an empty AddItems adds nothing).
    static void Event(IRun& game);
};
