#include "effects/treasure/Treasure_SpinEvent_Item_Change_Add_Gold.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Item_Change_Add_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("AddGold", AddGold);
}

void Treasure_SpinEvent_Item_Change_Add_Gold::Event(StageGameManager& /*game*/, Slot& _slot, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Change_Add_Gold>(StageGameManager::AccessGameData())) {
        if (Lists(effect->Items, _item)) _slot.Gold = AddGoldSaturated(_slot.Gold, effect->AddGold);
    }
}
