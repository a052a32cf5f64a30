/*
 * Adds PlusGold to the Gold of each owned treasure of this kind, in one walk over them.
 */
#include "treasures/Treasure_SpinEvent_Spin_Gold.h"

#include "run/StageGameManager.h"
#include "slot/GoldArithmetic.h"
#include "treasures/TreasureHook.h"

void Treasure_SpinEvent_Spin_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
}

void Treasure_SpinEvent_Spin_Gold::Event(StageGameManager& /*game*/) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Spin_Gold>(StageGameManager::AccessGameData())) {
        // The value is requested anew for each treasure; hoisting the call would share one result.
        treasure->Gold = AddGoldSaturated(treasure->Gold, effect->PlusGold.GetRanIntValue());
    }
}
