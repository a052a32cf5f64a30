/*
 * Empties both offer lists together, leaving no entry of either behind.
 */
#include "run/StageGameStateData.h"

void StageGameStateData::Clear() {
    Select_Item.clear();
    Select_Treasure.clear();
}
