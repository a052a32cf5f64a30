/*
 * Rolls for each owned treasure, and a success hands over the whole Items list, not one entry of
 * it.
 */
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Item.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_Destroy_Percent_Plus_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("Percent", Percent);
}

void Treasure_SpinEvent_Destroy_Percent_Plus_Item::Event(IRun& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Destroy_Percent_Plus_Item>(AccessGameData())) {
        // The treasure is passed along as the source, which is how the items come to be noted on
        // it.
        if (RollPercent(effect->Percent)) GiveItemsFrom(game, *treasure, effect->Items);
    }
}
