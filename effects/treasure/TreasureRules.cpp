/*
 * Turns the points of the game where treasures matter into calls on the treasure effect classes,
 * so the callers need not know which classes act there. A query or event with one rule is handed
 * straight to that class's hook; where several classes share a moment, the order of the calls is
 * fixed here. Nothing is stored in this layer: counters live in the owned treasures and parameters
 * in their effects. The phases over grid cells and the destruction of a treasure are coroutines,
 * finished only when awaited.
 */
#include "rulecore/TreasureRules.h"

#include "catalogue/TreasureManager.h"
#include "effects/treasure/TreasureHook.h"
#include "effects/treasure/Treasure_SpinEvent_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_If_Item_Add_Plus_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_If_Item_Removed_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold_Multiple.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_RarePercent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold_Multiple.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Add_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Upgrade_Percent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Choice_Remove_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_No_SpinEvent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Percent_Destroy.h"
#include "effects/treasure/Treasure_SpinEvent_Near_Item_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Item.h"
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_End_Specific_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Tax_NoMoney_Skip.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Remove.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Spin_Gold.h"
#include "rulecore/IRun.h"
#include "rulecore/TreasureDestroyEventBase.h"
#include "run/StageGameData.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

namespace {

// A phase of treasure steps over the visible cells: the cells holding an item are listed once,
// and each one whose cell still holds an item by its turn gets one step with the instance standing
// there then. Without an owned treasure of the kind the phase has nothing to do and takes no
// frame, so a run without such treasures spins exactly as fast as before.
template <typename Effect, typename Step>
engine::Task CellPhase(SlotMachine& machine, Step step) {
    // The ownership test comes before the first co_await, so the phase can end without even asking
    // the machine for its cells.
    if (!OwnsAny<Effect>(AccessGameData())) co_return;
    for (Slot* cell : machine.GetShowSlots()) {
        // The item is read at the cell's turn, not when the list is made: a cell emptied by an
        // earlier step is skipped, and one refilled gets its step with the new item. The
        // shared_ptr is a copy, so the instance stays alive if the step removes it from the cell.
        if (std::shared_ptr<StageItemData> item = cell->StageItem) co_await step(*cell, std::move(item));
    }
}

}  // namespace

// --- Queries ---

int32_t TreasureRules::Item_Add_SpinGold(const StageGameData& run, Item item) {
    return Treasure_SpinEvent_Item_Add_SpinGold::GetGold(run, item);
}

float TreasureRules::Item_Add_SpinGold_Multiple(const StageGameData& run, Item item) {
    return Treasure_SpinEvent_Item_Add_SpinGold_Multiple::GetMultiple(run, item);
}

bool TreasureRules::Item_No_SpinEvent(const StageGameData& run, Item item) {
    return Treasure_SpinEvent_Item_No_SpinEvent::Event(run, item);
}

float TreasureRules::Item_Change_Upgrade_Percent(const StageGameData& run, Item item) {
    return Treasure_SpinEvent_Item_Change_Upgrade_Percent::Event(run, item);
}

// --- A treasure is acquired ---

int32_t TreasureRules::StartStack(const StageGameData& run, Treasure treasure) {
    // Looked up in the catalogue by treasure kind, since no owned instance is passed in to ask.
    // The raw pointer stays owned by the catalogue record.
    const TreasureSpinEventBase* effect =
        TreasureManager::Instance().GetTreasureData(treasure).SpinEvent.get();
    // dynamic_cast gives null for a null effect as well as for another class, so both start at 0.
    // With four entries in the removal log, a treasure of this class starts at 4.
    if (!dynamic_cast<const Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold*>(effect)) return 0;
    return Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold::StartStack(run);
}

void TreasureRules::Add_Item(IRun& game, StageTreasureData& treasure) {
    // A treasure with another effect, or with none, passes through without adding anything.
    if (const auto* effect = dynamic_cast<const Treasure_SpinEvent_Add_Item*>(treasure.GetSpinEvent())) {
        effect->Event(game);
    }
}

// --- The spin ---

void TreasureRules::Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(IRun& game) {
    Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold::RemoveEvent(game);
}

engine::Task TreasureRules::Treasure_Near_Item_Gold(SlotMachine& machine) {
    co_await CellPhase<Treasure_SpinEvent_Near_Item_Gold>(
        machine, [&machine](Slot& cell, std::shared_ptr<StageItemData> item) {
            // The lambda is no coroutine itself: it returns the task of Event, so its captured
            // reference is used only while that task is being made. The near slots are asked for
            // at the cell's turn.
            return Treasure_SpinEvent_Near_Item_Gold::Event(cell, std::move(item), machine.GetNearSlot(cell));
        });
}

void TreasureRules::Item_Choice_Remove_Add_Item(IRun& game) {
    Treasure_SpinEvent_Item_Choice_Remove_Add_Item::Event(game);
}

engine::Task TreasureRules::Turn_Remove(IRun& game) {
    co_await Treasure_SpinEvent_Turn_Remove::Event(game);
}

engine::Task TreasureRules::Treasure_Percent_RemoveSelf(SlotMachine& machine) {
    co_await CellPhase<Treasure_SpinEvent_Item_Percent_Destroy>(
        machine, [&machine](Slot& cell, std::shared_ptr<StageItemData> item) {
            return Treasure_SpinEvent_Item_Percent_Destroy::Event(machine.Run(), cell, std::move(item));
        });
}

// Spin_End_Specific_Gold comes last but still works with the caller's total: it is passed by
// value, so gold the hooks above put on treasures does not raise it.
void TreasureRules::GoldCollection(IRun& game, int32_t total) {
    Treasure_SpinEvent_Spin_Gold::Event(game);
    Treasure_SpinEvent_Spin_Item::Event(game);
    Treasure_SpinEvent_Turn_Spin_Gold::Event(game);
    Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold::PlusEvent(game);
    Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold::PlusEvent(game);
    Treasure_SpinEvent_Spin_End_Specific_Gold::Event(game, total);
}

void TreasureRules::Item_Add_RarePercent(IRun& game, const SlotList& shown) {
    Treasure_SpinEvent_Item_Add_RarePercent::Event(game, shown);
}

// --- Items changed, added and destroyed ---

void TreasureRules::Item_Change_Add_Gold(IRun& game, Slot& slot, Item item) {
    Treasure_SpinEvent_Item_Change_Add_Gold::Event(game, slot, item);
}

void TreasureRules::If_Item_Add_Plus_Gold(IRun& game, Item item) {
    Treasure_SpinEvent_If_Item_Add_Plus_Gold::Event(game, item);
}

// The stack rule runs before the chance rule, whose GiveItems can add items to the run; in the
// other order the stack rule would meet a run already changed by those gifts.
void TreasureRules::ItemDestroyedBefore(IRun& game, Item item) {
    Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax::Event(game, item);
    Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item::Event(game, item);
}

// The other half is GridDestroyAfterLastWords. The added gold is dealt with on this side and the
// multiple on the other, so the multiple's hook runs once the last words are done.
void TreasureRules::GridDestroyBeforeLastWords(IRun& game, Slot& slot, Item item) {
    Treasure_SpinEvent_Item_Add_DestroyGold::Event(game, slot, item);
    Treasure_SpinEvent_If_Item_Removed_Plus_Item::Event(game, item);
}

void TreasureRules::GridDestroyAfterLastWords(IRun& game, Slot& slot, Item item) {
    Treasure_SpinEvent_Item_Add_DestroyGold_Multiple::Event(game, slot, item);
}

// Takes no item, unlike ItemDestroyedBefore, so these two rules are not told which item went.
void TreasureRules::ItemDestroyedAfter(IRun& game) {
    Treasure_SpinEvent_Destroy_Percent_Plus_Gold::Event(game);
    Treasure_SpinEvent_Destroy_Percent_Plus_Item::Event(game);
}

void TreasureRules::All_Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(IRun& game) {
    Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold::RemoveEvent(game);
}

// --- A treasure is destroyed ---

engine::Task TreasureRules::DestroyTreasureEvent(IRun& game, std::shared_ptr<StageTreasureData> treasure) {
    // Fetched before treasure is moved into the call below, because the pointer is empty after
    // that.
    const TreasureDestroyEventBase* effect =
        TreasureManager::Instance().GetTreasureData(treasure->treasure).DestroyEvent.get();
    if (effect) {
        // A named call, not a braced temporary inside the co_await: GCC 12 destroys such
        // temporaries twice.
        TreasureDestroyCall call{game, std::move(treasure)};
        co_await effect->Event(std::move(call));
    }
    // Awaited with or without a destroy effect, so even a treasure that leaves nothing takes a
    // frame.
    co_await engine::NextFrame();
}

// --- Tokens ---

void TreasureRules::SpinTokenUsed(IRun& game) {
    // The gold rule goes before the item rule; RemovalTokenUsed keeps the same order.
    Treasure_SpinEvent_SpinItem_Gold::Event(game);
    Treasure_SpinEvent_SpinItem_Item::Event(game);
}

void TreasureRules::RemovalTokenUsed(IRun& game) {
    Treasure_SpinEvent_RemoveItem_Gold::Event(game);
    Treasure_SpinEvent_RemoveItem_Item::Event(game);
}

// --- An instalment falls due ---

int64_t TreasureRules::Remove_Tax_Stack(const StageGameData& run) {
    // The result is 64 bits wide; a caller that stores it as int32_t must bound it first.
    return Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax::GetRemoveTax(run);
}

// Hands back shared ownership of the instance, so the caller can still use it after it has left
// the run's list.
std::shared_ptr<StageTreasureData> TreasureRules::Tax_NoMoney_Skip(const StageGameData& run) {
    return Treasure_SpinEvent_Tax_NoMoney_Skip::Event(run);
}
