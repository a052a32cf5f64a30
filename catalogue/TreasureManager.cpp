/*
 * Finds a treasure's record; unknown identifiers share one default record instead of failing.
 */
#include "catalogue/TreasureManager.h"

const TreasureData& TreasureManager::GetTreasureData(Treasure treasure) const {
    static const TreasureData missing;
    const auto found = TreasureDatas.find(treasure);
    return found != TreasureDatas.end() ? found->second : missing;
}
