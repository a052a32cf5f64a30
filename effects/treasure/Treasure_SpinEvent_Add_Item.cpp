/*
 * Hands the effect's own item list to GiveItems, which keeps its order and repeats.
 */
#include "effects/treasure/Treasure_SpinEvent_Add_Item.h"

#include "effects/treasure/TreasureHook.h"

void Treasure_SpinEvent_Add_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("AddItems", AddItems);
}

void Treasure_SpinEvent_Add_Item::Event(IRun& game) const {
    GiveItems(game, AddItems);
}
