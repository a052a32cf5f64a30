/*
 * Exposes its two record fields to a visitor and runs no event.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove.h"

void Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("PlusGold", PlusGold);
}
