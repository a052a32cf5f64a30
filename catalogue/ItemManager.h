#pragma once
// The item catalogue: one record per identifier (SpinItem, RemoveItem and SpaceItem included)
// and the family icons. The process-wide one is part of the installed GameContent.

#include <map>

#include "catalogue/ImageRef.h"
#include "catalogue/ItemData.h"
#include "rulecore/Enums.h"

struct ItemManager {
    std::map<Item, ItemData> ItemDatas;  // identifier order is the catalogue's order
    std::map<ItemKind, ImageRef> ItemKindImages;

    // Shipped content has a record for every identifier (the content check proves it). An
    // identifier without one yields an empty record instead of undefined behaviour.
    const ItemData& GetItemData(Item item) const;

    // The catalogue of the installed GameContent; an empty one while none is installed.
    static const ItemManager& Instance();
};
