/*
 * Pays an item for its neighbours. For each owned treasure that lists the item, every neighbouring
 * cell showing one of Near_Items adds PlusGold to the instance itself, not to its cell or the
 * treasure.
 */
#include "effects/treasure/Treasure_SpinEvent_Near_Item_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Near_Item_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("Near_Items", Near_Items);
    fields.Field("PlusGold", PlusGold);
}

engine::Task Treasure_SpinEvent_Near_Item_Gold::Event(Slot& /*_Slot*/, std::shared_ptr<StageItemData> _data,
                                                      SlotList _NearSlots) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Near_Item_Gold>(AccessGameData())) {
        if (!Lists(effect->Items, _data->item)) continue;
        for (const Slot* neighbour : _NearSlots) {
            // Counts cells, not distinct items: three matching neighbours with PlusGold 2 add 6,
            // even if they all show the same item.
            if (neighbour->ShowsOneOf(effect->Near_Items))
                _data->PlusGold = AddGoldSaturated(_data->PlusGold, effect->PlusGold);
        }
    }
    // Reached even when nothing was paid, so every call waits for the next frame.
    co_await engine::NextFrame();
}
