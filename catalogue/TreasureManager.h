#pragma once
// The treasure catalogue. The process-wide one is part of the installed GameContent.

#include <map>

#include "catalogue/TreasureData.h"
#include "rulecore/Enums.h"

struct TreasureManager {
    std::map<Treasure, TreasureData> TreasureDatas;

    // An identifier without a record yields an empty record (see ItemManager::GetItemData).
    const TreasureData& GetTreasureData(Treasure treasure) const;

    static const TreasureManager& Instance();
};
