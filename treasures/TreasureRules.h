#pragma once
// The treasure hooks that the rest of the game calls, in one place, grouped by the event that
// asks. Each hook walks the owned treasures of its kind (StageGameData::GetEventTreasures) and
// answers for all of them; the effect classes only carry the authored parameters.
//
// Hooks whose effect classes have not been written yet answer neutrally (no bonus, factor 1, not
// exempt), which is exactly what a run without such treasures gets.

#include <cstdint>

#include "catalogue/Enums.h"

class StageGameData;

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
};
