#include "effects/treasure/Treasure_SpinEvent_Spin_End_Specific_Gold.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Spin_End_Specific_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SpecificGold", SpecificGold);
    fields.Field("AddGold", AddGold);
}

void Treasure_SpinEvent_Spin_End_Specific_Gold::Event(StageGameManager& /*game*/, int32_t _totalGold) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Spin_End_Specific_Gold>(StageGameManager::AccessGameData())) {
        if (effect->SpecificGold >= _totalGold)
            treasure->Gold = AddGoldSaturated(treasure->Gold, effect->AddGold);
    }
}
