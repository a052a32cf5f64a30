#pragma once
// The treasure hooks that the rest of the game calls, in one place, grouped by the event that
// asks. Each hook walks the owned treasures of its kind (StageGameData::GetEventTreasures) and
// answers for all of them; the effect classes only carry the authored parameters.
//
// Hooks whose effect classes have not been written yet answer neutrally (no bonus, factor 1, not
// exempt), which is exactly what a run without such treasures gets.

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "rulecore/Enums.h"

class Slot;
class SlotList;
class SlotMachine;
class StageGameData;
class StageGameManager;
class StageTreasureData;

class TreasureRules {
public:
    // --- An owned item's gold for one spin (StageItemData::GetGold) ---

    // Item_Add_SpinGold: the sum of PlusGold of the owned treasures of the kind that list the item.
    static int32_t Item_Add_SpinGold(const StageGameData& run, Item item);
    // Item_Add_SpinGold_Multiple: the product of Multiple of the owned treasures of the kind that
    // list the item; 1 when none does.
    static float Item_Add_SpinGold_Multiple(const StageGameData& run, Item item);

    // --- Spin effects switched off (phase selection, slot counters, item grouping) ---

    // Item_No_SpinEvent: some owned treasure of the kind lists the item.
    static bool Item_No_SpinEvent(const StageGameData& run, Item item);

    // --- A treasure is acquired (StageTreasureData::Create) ---

    // The Stack a new instance starts with: for All_Item_Destroy_Plus_Stack_Spin_Gold the number
    // of different items removed so far in the run (the token entries of the log count among
    // them), otherwise 0.
    static int32_t StartStack(const StageGameData& run, Treasure treasure);

    // --- The spin (SlotMachine), in the order a spin calls them ---

    // Start of a spin, after the per-spin reset and before the items are placed:
    // Item_Destroy_Plus_Stack_Spin_Gold takes the owned items it lists into its stack.
    static void Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(StageGameManager& game);
    // Phase Treasure_Near_Item_Gold, right after the items' Near_Item_Gold phase.
    static engine::Task Treasure_Near_Item_Gold(SlotMachine& machine);
    // End of the AddItem phase, after its items.
    static void Item_Choice_Remove_Add_Item(StageGameManager& game);
    // End of the Turn_RemoveSelf phase, after its items.
    static engine::Task Turn_Remove(StageGameManager& game);
    // Phase Treasure_Percent_RemoveSelf, right after Turn_RemoveSelf.
    static engine::Task Treasure_Percent_RemoveSelf(SlotMachine& machine);
    // The gold collection, in this order, once the slots' gold has been summed into `total`.
    static void Spin_Gold(StageGameManager& game);
    static void Spin_Item(StageGameManager& game);
    static void Turn_Spin_Gold(StageGameManager& game);
    static void Item_Destroy_Plus_Stack_Spin_Gold_PlusEvent(StageGameManager& game);
    static void All_Item_Destroy_Plus_Stack_Spin_Gold_PlusEvent(StageGameManager& game);
    static void Spin_End_Specific_Gold(StageGameManager& game, int32_t total);
    // Last phase, after the items' Add_RarePercent, with the visible slots that show an item.
    static void Item_Add_RarePercent(StageGameManager& game, const SlotList& shown);

    // --- Items changed by chance (Change_Percent_Item, Change_Percent_Near_Item) ---

    // Item_Change_Upgrade_Percent: the factor on the item's own change chance; the latest
    // acquired treasure of the kind that lists the item decides, 1 when none does.
    static float Item_Change_Upgrade_Percent(const StageGameData& run, Item item);
    // Item_Change_Add_Gold: the item on `slot` is about to change; treasures of the kind that
    // list it pay their gold into the slot.
    static void Item_Change_Add_Gold(StageGameManager& game, Slot& slot, Item item);

    // --- Items added and destroyed (StageGameManager::AddItem, DestroyItem) ---

    static void If_Item_Add_Plus_Gold(StageGameManager& game, Item item);
    // A visible item is destroyed: before its destroy flow ...
    static void Destroy_Item_Plus_Stack_Remove_Tax(StageGameManager& game, Item item);
    static void Destroy_Item_Percent_Plus_Item(StageGameManager& game, Item item);
    // ... and after it.
    static void Destroy_Percent_Plus_Gold(StageGameManager& game);
    static void Destroy_Percent_Plus_Item(StageGameManager& game);
    // Every removal of an owned item, destroyed or not, visible or not.
    static void All_Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(StageGameManager& game);

    // --- The destroy flow of a visible item (SlotMachine::DestroyEvent) ---

    // After the slot was emptied, before the item's destroy effect.
    static void Item_Add_DestroyGold(StageGameManager& game, Slot& slot, Item item);
    static void If_Item_Removed_Plus_Item(StageGameManager& game, Item item);
    // After the item's destroy effect.
    static void Item_Add_DestroyGold_Multiple(StageGameManager& game, Slot& slot, Item item);

    // --- Treasures acquired and destroyed ---

    // The gain action of a treasure of kind Add_Item, before it joins the owned treasures.
    static void Add_Item(StageGameManager& game, StageTreasureData& treasure);
    // The treasure's destroy effect, waited for before the treasure leaves the run.
    static engine::Task DestroyTreasureEvent(StageGameManager& game,
                                             std::shared_ptr<StageTreasureData> treasure);

    // --- An instalment falls due (TaxDesk) ---

    // Destroy_Item_Plus_Stack_Remove_Tax: the sum of Stack over the owned treasures of the kind,
    // by which every instalment is lowered. 0 until such treasures fill their stacks.
    static int64_t Remove_Tax_Stack(const StageGameData& run);
    // Tax_NoMoney_Skip: the first owned treasure of the kind (acquisition order), or nullptr.
    static std::shared_ptr<StageTreasureData> Tax_NoMoney_Skip(const StageGameData& run);

    // --- Tokens (ItemOffer::Redraw) ---

    static void SpinItem_Gold(StageGameManager& game);
    static void SpinItem_Item(StageGameManager& game);
};
