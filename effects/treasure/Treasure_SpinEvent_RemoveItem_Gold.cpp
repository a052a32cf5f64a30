/*
 * Pays the run directly through PlusGoldShow, once per owned treasure of the kind, so two copies
 * with Add_Gold 5 make two separate payments of 5.
 */
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_RemoveItem_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Add_Gold", Add_Gold);
}

void Treasure_SpinEvent_RemoveItem_Gold::Event(IRun& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_RemoveItem_Gold>(AccessGameData())) {
        game.PlusGoldShow(effect->Add_Gold);
    }
}
