/*
 * The shared empty record lives for the whole process, so the returned reference never dangles on
 * a miss.
 */
#include "catalogue/ItemManager.h"

const ItemData& ItemManager::GetItemData(Item item) const {
    static const ItemData missing;
    const auto found = ItemDatas.find(item);
    return found != ItemDatas.end() ? found->second : missing;
}
