#include "effects/treasure/Treasure_SpinEvent_SpinItem_Gold.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"

void Treasure_SpinEvent_SpinItem_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
}

void Treasure_SpinEvent_SpinItem_Gold::Event(StageGameManager& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_SpinItem_Gold>(StageGameManager::AccessGameData())) {
        game.PlusGoldShow(effect->PlusGold);
    }
}
