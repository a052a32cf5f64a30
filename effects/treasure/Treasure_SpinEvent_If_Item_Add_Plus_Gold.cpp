#include "effects/treasure/Treasure_SpinEvent_If_Item_Add_Plus_Gold.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"

void Treasure_SpinEvent_If_Item_Add_Plus_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusItems", PlusItems);
    fields.Field("AddGold", AddGold);
}

void Treasure_SpinEvent_If_Item_Add_Plus_Gold::Event(StageGameManager& /*game*/, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_If_Item_Add_Plus_Gold>(StageGameManager::AccessGameData())) {
        if (Lists(effect->PlusItems, _item)) StageGameManager::PlusGold(effect->AddGold);
    }
}
