/*
 * Passes the authored AddItems list to GiveItems when the event fires, changing nothing in itself.
 */
#include "treasures/Treasure_SpinEvent_Add_Item.h"

#include "treasures/TreasureHook.h"

void Treasure_SpinEvent_Add_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("AddItems", AddItems);
}

void Treasure_SpinEvent_Add_Item::Event(StageGameManager& game) const {
    GiveItems(game, AddItems);
}
