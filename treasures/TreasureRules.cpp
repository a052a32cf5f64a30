#include "treasures/TreasureRules.h"

#include "catalogue/TreasureManager.h"
#include "run/StageGameData.h"
#include "treasures/TreasureSpinEventBase.h"

// --- An owned item's gold for one spin ---

int32_t TreasureRules::Item_Add_SpinGold(const StageGameData& /*run*/, Item /*item*/) {
    return 0;  // neutral until Treasure_SpinEvent_Item_Add_SpinGold exists
}

float TreasureRules::Item_Add_SpinGold_Multiple(const StageGameData& /*run*/, Item /*item*/) {
    return 1;  // neutral until Treasure_SpinEvent_Item_Add_SpinGold_Multiple exists
}

// --- Spin effects switched off ---

bool TreasureRules::Item_No_SpinEvent(const StageGameData& /*run*/, Item /*item*/) {
    return false;  // neutral until Treasure_SpinEvent_Item_No_SpinEvent exists
}

// --- A treasure is acquired ---

int32_t TreasureRules::StartStack(const StageGameData& run, Treasure treasure) {
    const TreasureSpinEventBase* effect =
        TreasureManager::Instance().GetTreasureData(treasure).SpinEvent.get();
    if (!effect || !effect->CheckSameSpinEvent(TreasureSpinEvent::All_Item_Destroy_Plus_Stack_Spin_Gold))
        return 0;
    return static_cast<int32_t>(run.LogData.Game_RemoveItems.size());
}
