#include "run/StageTreasureData.h"

#include <algorithm>

#include "catalogue/GameContent.h"
#include "catalogue/TreasureManager.h"
#include "rulecore/TreasureRules.h"
#include "rulecore/TreasureSpinEventBase.h"

StageTreasureData::StageTreasureData(Treasure treasure) : treasure(treasure) {}

std::shared_ptr<StageTreasureData> StageTreasureData::Create(Treasure treasure, const StageGameData& run) {
    auto created = std::make_shared<StageTreasureData>(treasure);
    created->Stack = TreasureRules::StartStack(run, treasure);
    return created;
}

const TreasureSpinEventBase* StageTreasureData::GetSpinEvent() const {
    const uint64_t generation = GameContent::Generation();
    if (generation == 0 || generation != spinEventGeneration_) {
        spinEvent_ = TreasureManager::Instance().GetTreasureData(treasure).SpinEvent.get();
        spinEventGeneration_ = generation;
    }
    return spinEvent_;
}

void StageTreasureData::Before_Spin_Setting() {
    Gold = 0;
    PlusItems.clear();
}

void StageTreasureData::SpinSetting() {
    Turn = std::clamp(Turn + (Turn < kMaxTurn ? 1 : 0), 0, kMaxTurn);
}

bool StageTreasureData::GetSameFlag(const StageTreasureData& other) const {
    return treasure == other.treasure && Turn == other.Turn && Stack == other.Stack;
}
