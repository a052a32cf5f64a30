#pragma once
// Where the game meets its treasures: one operation per point of the game at which treasures
// act, calling the hooks of the treasure kinds (one class per kind, treasures/Treasure_*) in the
// order that point needs. The rules themselves live with their classes; this file only says who
// is asked when, so the whole order of a spin's treasure work can be read in one place.

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "rulecore/Enums.h"

class Slot;
class SlotList;
class SlotMachine;
class StageGameData;
class IRun;
class StageTreasureData;

class TreasureRules {
public:
    // --- Queries: an owned item's gold, its spin effect, its change chance ---

    static int32_t Item_Add_SpinGold(const StageGameData& run, Item item);
    static float Item_Add_SpinGold_Multiple(const StageGameData& run, Item item);
    // The item's spin effect is switched off (phase selection, slot counters, item grouping).
    static bool Item_No_SpinEvent(const StageGameData& run, Item item);
    // The factor on the item's own change chance.
    static float Item_Change_Upgrade_Percent(const StageGameData& run, Item item);

    // --- A treasure is acquired (StageGameManager::AddTresaure) ---

    // The Stack a new instance starts with (StageTreasureData::Create).
    static int32_t StartStack(const StageGameData& run, Treasure treasure);
    // The acquired treasure's own gain, before it joins the owned treasures.
    static void Add_Item(IRun& game, StageTreasureData& treasure);

    // --- The spin (SlotMachine), in the order a spin reaches them ---

    // After the per-spin reset, before the items are placed.
    static void Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(IRun& game);
    // Phase Treasure_Near_Item_Gold, right after the items' Near_Item_Gold phase.
    static engine::Task Treasure_Near_Item_Gold(SlotMachine& machine);
    // End of the AddItem phase, after its items.
    static void Item_Choice_Remove_Add_Item(IRun& game);
    // End of the Turn_RemoveSelf phase, after its items.
    static engine::Task Turn_Remove(IRun& game);
    // Phase Treasure_Percent_RemoveSelf, right after Turn_RemoveSelf.
    static engine::Task Treasure_Percent_RemoveSelf(SlotMachine& machine);
    // The gold collection, once the cells' gold of this spin has been summed into `total` and
    // before the treasures' own gold and items are collected.
    static void GoldCollection(IRun& game, int32_t total);
    // Last phase, after the items' Add_RarePercent, with the visible cells that show an item.
    static void Item_Add_RarePercent(IRun& game, const SlotList& shown);

    // --- Items changed, added and destroyed ---

    // The item on `slot` is about to be replaced by a change effect.
    static void Item_Change_Add_Gold(IRun& game, Slot& slot, Item item);
    // An ordinary item is being added (after the experience count, before it is placed).
    static void If_Item_Add_Plus_Gold(IRun& game, Item item);
    // An instance standing in a cell is destroyed with its effects: before the grid destroy ...
    static void ItemDestroyedBefore(IRun& game, Item item);
    // ... inside it, once the cell is empty and before the item's last words ...
    static void GridDestroyBeforeLastWords(IRun& game, Slot& slot, Item item);
    // ... inside it, after the last words ...
    static void GridDestroyAfterLastWords(IRun& game, Slot& slot, Item item);
    // ... and after it.
    static void ItemDestroyedAfter(IRun& game);
    // Every use of the item destroy operation, with or without effects, on the grid or not.
    static void All_Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(IRun& game);

    // --- A treasure is destroyed (StageGameManager::DestroyTreasure) ---

    // Its destroy effect, waited for before the treasure leaves the run; then one frame.
    static engine::Task DestroyTreasureEvent(IRun& game, std::shared_ptr<StageTreasureData> treasure);

    // --- Tokens ---

    // A spin token redrew the item offer.
    static void SpinTokenUsed(IRun& game);
    // An item was removed with a removal token.
    static void RemovalTokenUsed(IRun& game);

    // --- An instalment falls due (TaxDesk) ---

    // What every instalment is lowered by.
    static int64_t Remove_Tax_Stack(const StageGameData& run);
    // The treasure the player may give up instead of paying, or nullptr.
    static std::shared_ptr<StageTreasureData> Tax_NoMoney_Skip(const StageGameData& run);
};
