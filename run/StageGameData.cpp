/*
 * Holds the state of one run and changes it together with its statistics: adding or removing an
 * item and using a token also update LogData. Owned instances are shared pointers, removed by
 * identity, and the lookups hand out further shared references to them. AccessGameData gives each
 * thread its own instance, which Reset returns to the start of a run.
 */
#include "run/StageGameData.h"

#include <algorithm>
#include <utility>

#include "run/MathSystem.h"

StageGameData::StageGameData() {
    Reset();
}

// The instance outlives a run, so a member left out here would carry its value into the next one.
void StageGameData::Reset() {
    State = GameState::Main;
    GameMoney = 0;
    Remove_Item = 0;
    Spin_Item = 0;
    SpinCount = 0;
    AdsSpinItemCount = 0;
    AdsRemoveItemCount = 0;
    AdsSpinCount = 0;
    GameFinishAdsFlag = false;
    LogData = Player_Log_Data{};
    HaveItems.clear();
    HaveTreasures.clear();
    ExperienceCount.clear();
    MultipleRarePercet.clear();
    StateData.Clear();
}

void StageGameData::ChangeGameState(GameState state) {
    StateData.Clear();
    State = state;
}

// A run counts from its first spin; before that the answer is false.
bool StageGameData::LoadGameFlag() const {
    return SpinCount > 0;
}

void StageGameData::GameSpin() {
    ++SpinCount;
    ++LogData.SpinCount;
    ++AdsSpinItemCount;
    ++AdsRemoveItemCount;
}

// Without a token nothing changes and nothing is logged, so the log counts only tokens really
// used.
bool StageGameData::UseRemoveItem() {
    if (Remove_Item <= 0) return false;
    --Remove_Item;
    MathSystem::AddDictionaryCount(Item::RemoveItem, LogData.Game_RemoveItems);
    return true;
}

bool StageGameData::UseSpinItem() {
    if (Spin_Item <= 0) return false;
    --Spin_Item;
    MathSystem::AddDictionaryCount(Item::SpinItem, LogData.Game_RemoveItems);
    return true;
}

void StageGameData::AddHaveItem(std::shared_ptr<StageItemData> data) {
    if (!data) return;
    // Logged before the move, which leaves data empty.
    MathSystem::AddDictionaryCount(data->item, LogData.Game_AddItems);
    HaveItems.push_back(std::move(data));
}

void StageGameData::RemoveHaveItem(const StageItemData& data) {
    // Read the item before erasing: the list may hold the instance's last reference.
    const Item removed = data.item;
    const auto it =
        std::find_if(HaveItems.begin(), HaveItems.end(),
                     [&data](const std::shared_ptr<StageItemData>& owned) { return owned.get() == &data; });
    // Matching by address removes just this instance and leaves others of the same item. The erase
    // may destroy data, so only the copy is used afterwards.
    if (it != HaveItems.end()) HaveItems.erase(it);
    MathSystem::AddDictionaryCount(removed, LogData.Game_RemoveItems);
}

void StageGameData::AddHaveTreasure(std::shared_ptr<StageTreasureData> data) {
    if (!data) return;
    HaveTreasures.push_back(std::move(data));
}

void StageGameData::RemoveHaveTreasure(const StageTreasureData& data) {
    const auto it = std::find_if(
        HaveTreasures.begin(), HaveTreasures.end(),
        [&data](const std::shared_ptr<StageTreasureData>& owned) { return owned.get() == &data; });
    if (it != HaveTreasures.end()) HaveTreasures.erase(it);
}

// Factors for one rarity multiply: 2 and then 1.5 give 3. The first is stored as it is, since a
// default entry of 0 would keep every product at 0.
void StageGameData::PlusRarePercent(ItemRare rare, float multiple) {
    const auto [it, inserted] = MultipleRarePercet.try_emplace(rare, multiple);
    if (!inserted) it->second *= multiple;
}

void StageGameData::AddExperienceCount(ExperienceAct act) {
    MathSystem::AddDictionaryCount(act, ExperienceCount);
}

std::shared_ptr<StageTreasureData> StageGameData::FindTreasure(Treasure treasure) const {
    for (const std::shared_ptr<StageTreasureData>& owned : HaveTreasures) {
        // Entries are dereferenced unchecked, so the list must hold no null; AddHaveTreasure
        // refuses them.
        if (owned->treasure == treasure) return owned;
    }
    return nullptr;
}

std::vector<std::shared_ptr<StageTreasureData>> StageGameData::GetEventTreasures(
    TreasureSpinEvent kind) const {
    std::vector<std::shared_ptr<StageTreasureData>> matching;
    for (const OwnedTreasureIndex::Entry& entry : TreasuresOfKind(kind)) {
        matching.push_back(HaveTreasures[entry.position]);
    }
    return matching;
}

// The result follows the order of HaveItems, and an item named twice in the request does not
// repeat its instances.
std::vector<std::shared_ptr<StageItemData>> StageGameData::GetAllStageItem(
    const std::vector<Item>& items) const {
    std::vector<std::shared_ptr<StageItemData>> matching;
    for (const std::shared_ptr<StageItemData>& owned : HaveItems) {
        if (std::find(items.begin(), items.end(), owned->item) != items.end()) matching.push_back(owned);
    }
    return matching;
}

// One run per thread: the game plays on its main thread only, and the simulator plays one run per
// worker thread side by side.
StageGameData& AccessGameData() {
    // Built on a thread's first call and destroyed when that thread ends, so the reference must
    // not outlive it.
    thread_local StageGameData stageGameData;
    return stageGameData;
}
