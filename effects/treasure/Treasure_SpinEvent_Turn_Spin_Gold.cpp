/*
 * Pays into the treasure's Gold when its own Turn count reaches the effect's period, then clears
 * that count and refreshes the cell.
 */
#include "effects/treasure/Treasure_SpinEvent_Turn_Spin_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Turn_Spin_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
    fields.Field("Turn", Turn);
}

void Treasure_SpinEvent_Turn_Spin_Gold::Event(IRun& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Turn_Spin_Gold>(AccessGameData())) {
        // With a period of 3, counts 1 and 2 leave here before the draw, so they use up no random
        // number.
        if (treasure->Turn < effect->Turn) continue;
        treasure->Gold = AddGoldSaturated(treasure->Gold, effect->PlusGold.GetRanIntValue());
        treasure->Turn = 0;
        RefreshTreasureCell(game, *treasure);
    }
}
