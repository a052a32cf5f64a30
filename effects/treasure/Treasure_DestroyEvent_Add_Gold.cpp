/*
 * Prepares one gold gift, shakes the cell and then plays the gift.
 */
#include "effects/treasure/Treasure_DestroyEvent_Add_Gold.h"

#include "effects/treasure/TreasureDestroyShow.h"
#include "rulecore/IRun.h"
#include "slot/SlotViews.h"

void Treasure_DestroyEvent_Add_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("AddGold", AddGold);
}

engine::Task Treasure_DestroyEvent_Add_Gold::Event(TreasureDestroyCall call) const {
    const TreasureDestroyShow show(call);
    // Built before the shake, so the start point is not read from a cell in mid-shake.
    std::vector<UpGoldClass> golds{show.GoldFromCell(AddGold)};
    co_await show.Shake();
    co_await call.game.Views().gold->UpGoldAsync(std::move(golds));
}
