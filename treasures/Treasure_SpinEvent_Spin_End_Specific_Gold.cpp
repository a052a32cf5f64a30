/*
 * Adds a fixed bonus to the Gold of each owned treasure of this kind when the total passed in is
 * low enough.
 */
#include "treasures/Treasure_SpinEvent_Spin_End_Specific_Gold.h"

#include "run/StageGameManager.h"
#include "slot/GoldArithmetic.h"
#include "treasures/TreasureHook.h"

void Treasure_SpinEvent_Spin_End_Specific_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SpecificGold", SpecificGold);
    fields.Field("AddGold", AddGold);
}

void Treasure_SpinEvent_Spin_End_Specific_Gold::Event(StageGameManager& /*game*/, int32_t _totalGold) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Spin_End_Specific_Gold>(StageGameManager::AccessGameData())) {
        // The limit is inclusive: with SpecificGold 10, a total of 10 pays and 11 does not.
        if (effect->SpecificGold >= _totalGold)
            treasure->Gold = AddGoldSaturated(treasure->Gold, effect->AddGold);
    }
}
