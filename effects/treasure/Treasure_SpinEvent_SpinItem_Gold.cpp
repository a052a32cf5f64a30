/*
 * Each owned treasure of the kind makes its own PlusGoldShow call on the run, so the payment does
 * not pass through the treasure's Gold.
 */
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_SpinItem_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
}

void Treasure_SpinEvent_SpinItem_Gold::Event(IRun& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_SpinItem_Gold>(AccessGameData())) {
        game.PlusGoldShow(effect->PlusGold);
    }
}
