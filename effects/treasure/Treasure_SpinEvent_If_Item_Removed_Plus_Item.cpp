/*
 * Adds replacements for a destroyed item, once for each owned treasure that lists it. RandomFlag
 * decides between the whole PlusItems list and a single draw from it.
 */
#include "effects/treasure/Treasure_SpinEvent_If_Item_Removed_Plus_Item.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/MathSystem.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_If_Item_Removed_Plus_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("PlusItems", PlusItems);
    fields.Field("RandomFlag", RandomFlag);
}

void Treasure_SpinEvent_If_Item_Removed_Plus_Item::Event(IRun& game, Item _item) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_If_Item_Removed_Plus_Item>(AccessGameData())) {
        if (!Lists(effect->RemoveItems, _item)) continue;
        if (!effect->RandomFlag) {
            GiveItems(game, effect->PlusItems);
        } else if (!effect->PlusItems.empty()) {
            // The empty check before this keeps GetRandom from having to draw from an empty list;
            // the other branch needs no such check, as an empty list simply gives nothing.
            game.AddItem(MathSystem::GetRandom(effect->PlusItems), nullptr, true);
        }
    }
}
