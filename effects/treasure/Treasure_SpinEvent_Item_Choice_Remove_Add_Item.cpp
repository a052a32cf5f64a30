/*
 * Gives items periodically, with the treasure's own Turn as the counter and the effect's Turn as
 * the period. Event tests and resets the counter but does not advance it.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Choice_Remove_Add_Item.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/MathSystem.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_Item_Choice_Remove_Add_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("Turn", Turn);
    fields.Field("AddItems", AddItems);
    fields.Field("RandomFlag", RandomFlag);
}

void Treasure_SpinEvent_Item_Choice_Remove_Add_Item::Event(IRun& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Choice_Remove_Add_Item>(AccessGameData())) {
        // With a period of 3, a counter of 2 is skipped and 3 fires; one already past the period
        // fires too.
        if (treasure->Turn < effect->Turn) continue;
        treasure->Turn = 0;
        if (!effect->RandomFlag) {
            GiveItemsFrom(game, *treasure, effect->AddItems);
        } else if (!effect->AddItems.empty()) {
            // The braces make a one-entry list of the draw, so it takes the same path as a full
            // list.
            GiveItemsFrom(game, *treasure, {MathSystem::GetRandom(effect->AddItems)});
        }
        RefreshTreasureCell(game, *treasure);
    }
}
