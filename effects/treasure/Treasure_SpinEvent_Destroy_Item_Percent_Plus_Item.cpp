/*
 * Gives items by chance when a listed item is destroyed; each owned treasure of the kind rolls for
 * itself.
 */
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("AddItems", AddItems);
    fields.Field("Percent", Percent);
}

void Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item::Event(IRun& game, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item>(AccessGameData())) {
        if (!Lists(effect->RemoveItems, _item)) continue;
        RefreshTreasureCell(game, *treasure);
        // One roll decides the whole AddItems list, so two such treasures make two rolls and can
        // give it twice.
        if (RollPercent(effect->Percent)) GiveItems(game, effect->AddItems);
    }
}
