/*
 * Adds the items to the run at once and shows them flying in only after the shake.
 */
#include "effects/treasure/Treasure_DestroyEvent_Add_Item.h"

#include "effects/treasure/TreasureDestroyShow.h"
#include "rulecore/IRun.h"
#include "slot/SlotViews.h"

void Treasure_DestroyEvent_Add_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("AddItems", AddItems);
}

engine::Task Treasure_DestroyEvent_Add_Item::Event(TreasureDestroyCall call) const {
    const TreasureDestroyShow show(call);
    std::vector<UpItemClass> items;
    for (const Item item : AddItems) {
        items.push_back(show.ItemFromCell(item));
        call.game.AddItem(item, nullptr, true);
    }
    // With an empty AddItems the shake and the call below still happen, with nothing in the list.
    co_await show.Shake();
    co_await call.game.Views().items->UpItemAsync(std::move(items));
}
