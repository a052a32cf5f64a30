/*
 * Rolls after a grid destroy and puts the winnings in the treasure's own Gold, not in the run's,
 * so they wait there for the collection.
 */
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Destroy_Percent_Plus_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Percent", Percent);
    fields.Field("PlusGold", PlusGold);
}

void Treasure_SpinEvent_Destroy_Percent_Plus_Gold::Event(IRun& /*game*/) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Destroy_Percent_Plus_Gold>(AccessGameData())) {
        // Each treasure rolls for itself: two of them with PlusGold 5 add 0, 5 or 10 in all.
        if (RollPercent(effect->Percent)) treasure->Gold = AddGoldSaturated(treasure->Gold, effect->PlusGold);
    }
}
