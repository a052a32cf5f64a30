#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Gold.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"

void Treasure_SpinEvent_RemoveItem_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Add_Gold", Add_Gold);
}

void Treasure_SpinEvent_RemoveItem_Gold::Event(StageGameManager& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_RemoveItem_Gold>(StageGameManager::AccessGameData())) {
        game.PlusGoldShow(effect->Add_Gold);
    }
}
