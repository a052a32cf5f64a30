/*
 * Adds AddGold to the Gold of each owned treasure whose limit the spin stayed within; all are
 * judged against the same total, so one payment cannot disqualify the next.
 */
#include "effects/treasure/Treasure_SpinEvent_Spin_End_Specific_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Spin_End_Specific_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SpecificGold", SpecificGold);
    fields.Field("AddGold", AddGold);
}

void Treasure_SpinEvent_Spin_End_Specific_Gold::Event(IRun& /*game*/, int32_t _totalGold) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Spin_End_Specific_Gold>(AccessGameData())) {
        // The limit itself still pays: with SpecificGold 10, a total of 10 qualifies and 11 does
        // not.
        if (effect->SpecificGold >= _totalGold)
            treasure->Gold = AddGoldSaturated(treasure->Gold, effect->AddGold);
    }
}
