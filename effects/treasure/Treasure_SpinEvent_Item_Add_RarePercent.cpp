/*
 * Turns the visible count of each listed item into a factor on the three higher rarities. Each
 * entry of Items is counted separately and sends its own factor to the run data, where the factors
 * multiply.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Add_RarePercent.h"

#include <algorithm>

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Item_Add_RarePercent::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("AddPercent", AddPercent);
}

void Treasure_SpinEvent_Item_Add_RarePercent::Event(IRun& /*game*/, const SlotList& _slots) {
    StageGameData& run = AccessGameData();
    for (const auto& [treasure, effect] : OwnedTreasuresOf<Treasure_SpinEvent_Item_Add_RarePercent>(run)) {
        for (const Item item : effect->Items) {
            // The null test comes first because a cell without an instance has no item to compare.
            const auto shown = std::count_if(_slots.begin(), _slots.end(), [item](const Slot* slot) {
                return slot->StageItem && slot->StageItem->item == item;
            });
            // With AddPercent 1.5 and 2 cells showing the item, all three rarities get a factor of
            // 3. After a 0, later entries cannot raise the product again.
            const float factor = effect->AddPercent * static_cast<float>(shown);
            for (const ItemRare rare : {ItemRare::Rare, ItemRare::Epic, ItemRare::Unique}) {
                run.PlusRarePercent(rare, factor);
            }
        }
    }
}
