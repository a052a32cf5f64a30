/*
 * Keeps the counters of one owned item and turns them into the gold of a spin. Before_Spin_Setting
 * must run ahead of the effects that raise Multiple or PlusGold, since it overwrites both; GetGold
 * then combines them with the catalogue record and the treasure rules. The effects are looked up
 * by item on each call, and the catalogue keeps ownership of them.
 */
#include "run/StageItemData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/ItemManager.h"
#include "rulecore/DestroyEventBase.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureRules.h"

namespace {

int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncation toward zero, with out-of-range amounts held at the ends of the range.
int32_t TruncateToInt32(float value) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it. The
    // upper bound is 2^31 because a float cannot hold 2147483647 exactly.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

StageItemData::StageItemData(Item item) : item(item) {}

const SpinEventBase* StageItemData::GetSpinEvent() const {
    return ItemManager::Instance().GetItemData(item).SpinEvent.get();
}

const DestroyEventBase* StageItemData::GetDestroyEvent() const {
    return ItemManager::Instance().GetItemData(item).DestroyEvent.get();
}

void StageItemData::Before_Spin_Setting() {
    GetGoldFlag = false;
    Multiple = 1;
    PlusGold = 0;
}

void StageItemData::AddTurnIndex() {
    // At 999 nothing is added, and a value already outside the range is pulled back in: 1200
    // becomes 999, -5 becomes 0.
    TurnIndex = std::clamp(TurnIndex + (TurnIndex < kMaxTurnIndex ? 1 : 0), 0, kMaxTurnIndex);
}

int32_t StageItemData::GetGold(const StageGameData& run) {
    const int32_t spinGold = ItemManager::Instance().GetItemData(item).SpinGold;
    const int64_t bonus = TreasureRules::Item_Add_SpinGold(run, item);
    const float treasureMultiple = TreasureRules::Item_Add_SpinGold_Multiple(run, item);

    // The 64-bit bonus widens the whole addition, so it is clamped only once, at the end. With
    // bonus 2, SpinGold 3 and PlusGold 1 the sum is 6; Multiple 1.5 makes 9, a treasure multiplier
    // of 1.5 makes 13.5, and 13 is returned.
    const int32_t sum = SaturateToInt32(bonus + spinGold + int64_t{PlusGold} + EternalPlusGold);
    // Float and this order on purpose: the amounts players see depend on the rounding.
    float value = Multiple * static_cast<float>(sum);
    value = value * treasureMultiple;
    PlusGold = 0;
    return TruncateToInt32(value);
}

bool StageItemData::GetSameFlag(const StageItemData& other, const StageGameData& run) const {
    if (item != other.item) return false;
    if (TreasureRules::Item_No_SpinEvent(run, item)) return true;
    const SpinEventBase* effect = GetSpinEvent();
    if (!effect) return true;
    // A differing counter splits the group only if the effect shows it: turns 3 and 5 stay
    // together when GetShowTurnFlag is false.
    if (TurnIndex != other.TurnIndex && effect->GetShowTurnFlag()) return false;
    if (EternalPlusGold != other.EternalPlusGold && effect->GetShowEternalFlag()) return false;
    if (Stack != other.Stack && effect->GetShowStackFlag()) return false;
    return true;
}
