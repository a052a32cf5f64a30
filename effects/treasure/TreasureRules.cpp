#include "rulecore/TreasureRules.h"

#include "catalogue/TreasureManager.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "run/StageGameData.h"
#include "run/StageTreasureData.h"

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

// --- The spin ---
// Neutral until the effect classes of these kinds exist: no treasure of them can be owned.

void TreasureRules::Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(StageGameManager& /*game*/) {}

engine::Task TreasureRules::Treasure_Near_Item_Gold(SlotMachine& /*machine*/) {
    return {};
}

void TreasureRules::Item_Choice_Remove_Add_Item(StageGameManager& /*game*/) {}

engine::Task TreasureRules::Turn_Remove(StageGameManager& /*game*/) {
    return {};
}

engine::Task TreasureRules::Treasure_Percent_RemoveSelf(SlotMachine& /*machine*/) {
    return {};
}

void TreasureRules::Spin_Gold(StageGameManager& /*game*/) {}
void TreasureRules::Spin_Item(StageGameManager& /*game*/) {}
void TreasureRules::Turn_Spin_Gold(StageGameManager& /*game*/) {}
void TreasureRules::Item_Destroy_Plus_Stack_Spin_Gold_PlusEvent(StageGameManager& /*game*/) {}
void TreasureRules::All_Item_Destroy_Plus_Stack_Spin_Gold_PlusEvent(StageGameManager& /*game*/) {}
void TreasureRules::Spin_End_Specific_Gold(StageGameManager& /*game*/, int32_t /*total*/) {}
void TreasureRules::Item_Add_RarePercent(StageGameManager& /*game*/, const SlotList& /*shown*/) {}

// --- Items changed by chance ---

float TreasureRules::Item_Change_Upgrade_Percent(const StageGameData& /*run*/, Item /*item*/) {
    return 1;  // neutral until Treasure_SpinEvent_Item_Change_Upgrade_Percent exists
}

void TreasureRules::Item_Change_Add_Gold(StageGameManager& /*game*/, Slot& /*slot*/, Item /*item*/) {}

// --- Items added and destroyed ---

void TreasureRules::If_Item_Add_Plus_Gold(StageGameManager& /*game*/, Item /*item*/) {}
void TreasureRules::Destroy_Item_Plus_Stack_Remove_Tax(StageGameManager& /*game*/, Item /*item*/) {}
void TreasureRules::Destroy_Item_Percent_Plus_Item(StageGameManager& /*game*/, Item /*item*/) {}
void TreasureRules::Destroy_Percent_Plus_Gold(StageGameManager& /*game*/) {}
void TreasureRules::Destroy_Percent_Plus_Item(StageGameManager& /*game*/) {}
void TreasureRules::All_Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(StageGameManager& /*game*/) {}

// --- The destroy flow of a visible item ---

void TreasureRules::Item_Add_DestroyGold(StageGameManager& /*game*/, Slot& /*slot*/, Item /*item*/) {}
void TreasureRules::If_Item_Removed_Plus_Item(StageGameManager& /*game*/, Item /*item*/) {}
void TreasureRules::Item_Add_DestroyGold_Multiple(StageGameManager& /*game*/, Slot& /*slot*/, Item /*item*/) {
}

// --- Treasures acquired and destroyed ---

void TreasureRules::Add_Item(StageGameManager& /*game*/, StageTreasureData& /*treasure*/) {}

// Without a destroy effect one frame passes.
engine::Task TreasureRules::DestroyTreasureEvent(StageGameManager& /*game*/,
                                                 std::shared_ptr<StageTreasureData> /*treasure*/) {
    co_await engine::NextFrame();
}

// --- An instalment falls due ---
// Both kinds are read by their kind alone: neither has a parameter the rule needs.

int64_t TreasureRules::Remove_Tax_Stack(const StageGameData& run) {
    int64_t sum = 0;
    for (const auto& treasure :
         run.GetEventTreasures(TreasureSpinEvent::Destroy_Item_Plus_Stack_Remove_Tax)) {
        sum += treasure->Stack;
    }
    return sum;
}

std::shared_ptr<StageTreasureData> TreasureRules::Tax_NoMoney_Skip(const StageGameData& run) {
    const auto treasures = run.GetEventTreasures(TreasureSpinEvent::Tax_NoMoney_Skip);
    return treasures.empty() ? nullptr : treasures.front();
}

// --- Tokens ---

void TreasureRules::SpinItem_Gold(StageGameManager& /*game*/) {}
void TreasureRules::SpinItem_Item(StageGameManager& /*game*/) {}
