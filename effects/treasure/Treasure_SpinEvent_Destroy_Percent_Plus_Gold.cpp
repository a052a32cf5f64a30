#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Gold.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Destroy_Percent_Plus_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Percent", Percent);
    fields.Field("PlusGold", PlusGold);
}

void Treasure_SpinEvent_Destroy_Percent_Plus_Gold::Event(StageGameManager& /*game*/) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Destroy_Percent_Plus_Gold>(StageGameManager::AccessGameData())) {
        if (RollPercent(effect->Percent)) treasure->Gold = AddGoldSaturated(treasure->Gold, effect->PlusGold);
    }
}
