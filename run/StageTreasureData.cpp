/*
 * Creates owned treasures, advances their per-spin counters and finds their effects. GetSpinEvent
 * answers from a remembered record while it is current and otherwise falls through to
 * LookUpSpinEvent here, which searches the catalogue and refreshes the memory.
 */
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

const TreasureSpinEventBase* StageTreasureData::LookUpSpinEvent() const {
    const TreasureManager& catalogue = TreasureManager::Instance();
    const auto found = catalogue.TreasureDatas.find(treasure);
    // A missing record is not remembered: it may still be added to this catalogue.
    if (found == catalogue.TreasureDatas.end()) return catalogue.GetTreasureData(treasure).SpinEvent.get();
    // These three are set together because GetSpinEvent uses the pointer only while the identifier
    // and the install count both match. Changing treasure or installing other content therefore
    // leads back here before the old pointer is followed.
    record_ = &found->second;
    recordOf_ = treasure;
    recordInstall_ = GameContent::InstallCount();
    return record_->SpinEvent.get();
}

void StageTreasureData::Before_Spin_Setting() {
    Gold = 0;
    PlusItems.clear();
}

void StageTreasureData::SpinSetting() {
    Turn = std::clamp(Turn + (Turn < kMaxTurn ? 1 : 0), 0, kMaxTurn);
}

bool StageTreasureData::GetSameFlag(const StageTreasureData& other) const {
    // Gold and PlusItems are left out, so differing output in the current spin does not separate
    // two treasures.
    return treasure == other.treasure && Turn == other.Turn && Stack == other.Stack;
}
