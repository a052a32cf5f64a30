/*
 * Advances a token count kept on each owned treasure, so copies acquired at different times reach
 * the threshold independently.
 */
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Item.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_SpinItem_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("Stack", Stack);
    fields.Field("AddItems", AddItems);
}

void Treasure_SpinEvent_SpinItem_Item::Event(StageGameManager& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_SpinItem_Item>(StageGameManager::AccessGameData())) {
        treasure->Stack = AddGoldSaturated(treasure->Stack, 1);
        // With a threshold of 3, the first two tokens stop here at counts 1 and 2, and the third
        // gives the items.
        if (treasure->Stack < effect->Stack) continue;
        GiveItems(game, effect->AddItems);
        treasure->Stack = 0;
    }
}
