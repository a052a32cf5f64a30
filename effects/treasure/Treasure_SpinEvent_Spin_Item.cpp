/*
 * Gives items periodically: the effect's Turn is the period and the owned treasure's Turn the
 * count so far, which this code only tests and clears.
 */
#include "effects/treasure/Treasure_SpinEvent_Spin_Item.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_Spin_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("Turn", Turn);
    fields.Field("PlusItems", PlusItems);
}

void Treasure_SpinEvent_Spin_Item::Event(IRun& game) {
    for (const auto& [treasure, effect] : OwnedTreasuresOf<Treasure_SpinEvent_Spin_Item>(AccessGameData())) {
        if (treasure->Turn < effect->Turn) continue;
        GiveItemsFrom(game, *treasure, effect->PlusItems);
        treasure->Turn = 0;
        // Comes after the reset, so the cell is refreshed with the restarted count.
        RefreshTreasureCell(game, *treasure);
    }
}
