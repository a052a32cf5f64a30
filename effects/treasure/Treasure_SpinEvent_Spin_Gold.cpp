/*
 * Adds a random payment to the Gold of each owned treasure of the kind.
 */
#include "effects/treasure/Treasure_SpinEvent_Spin_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Spin_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
}

void Treasure_SpinEvent_Spin_Gold::Event(IRun& /*game*/) {
    for (const auto& [treasure, effect] : OwnedTreasuresOf<Treasure_SpinEvent_Spin_Gold>(AccessGameData())) {
        // The draw is made inside the loop, so two copies roll separately and may pay different
        // amounts.
        treasure->Gold = AddGoldSaturated(treasure->Gold, effect->PlusGold.GetRanIntValue());
    }
}
