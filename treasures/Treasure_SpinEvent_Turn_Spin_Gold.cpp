/*
 * Pays each owned treasure of this kind whose own Turn counter has reached the authored Turn, then
 * restarts that counter.
 */
#include "treasures/Treasure_SpinEvent_Turn_Spin_Gold.h"

#include "run/StageGameManager.h"
#include "slot/GoldArithmetic.h"
#include "treasures/TreasureHook.h"

void Treasure_SpinEvent_Turn_Spin_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
    fields.Field("Turn", Turn);
}

void Treasure_SpinEvent_Turn_Spin_Gold::Event(StageGameManager& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Turn_Spin_Gold>(StageGameManager::AccessGameData())) {
        // With an authored Turn of 3, a counter at 2 is left untouched.
        if (treasure->Turn < effect->Turn) continue;
        treasure->Gold = AddGoldSaturated(treasure->Gold, effect->PlusGold.GetRanIntValue());
        treasure->Turn = 0;
        // Follows the reset, so the treasure passed already has Turn 0.
        RefreshTreasureCell(game, *treasure);
    }
}
