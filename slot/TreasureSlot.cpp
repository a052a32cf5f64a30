/*
 * Fills a cell from the owned treasure it shares: Setting binds it and takes the picture or name
 * from the catalogue, while SpinSetting only re-reads the counter.
 */
#include "slot/TreasureSlot.h"

#include <utility>

#include "catalogue/TreasureManager.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "run/StageTreasureData.h"
#include "slot/PictureOrName.h"
#include "slot/Shake.h"

void TreasureSlot::Setting(std::shared_ptr<StageTreasureData> data) {
    StageTreasure = std::move(data);
    if (!StageTreasure) return;
    ShowPictureOrName(*this, TreasureManager::Instance().GetTreasureData(StageTreasure->treasure));
    SettingCountText();
}

void TreasureSlot::SettingCountText() {
    // Cleared first, so that each early return below leaves the counter hidden.
    CountText.clear();
    if (!StageTreasure) return;
    const TreasureSpinEventBase* effect =
        TreasureManager::Instance().GetTreasureData(StageTreasure->treasure).SpinEvent.get();
    if (!effect) return;
    if (effect->GetShowTurnFlag()) {
        CountText = std::to_string(StageTreasure->Turn);
    } else if (effect->GetShowStackFlag()) {
        CountText = std::to_string(StageTreasure->Stack);
    }
}

void TreasureSlot::SpinSetting() {
    if (StageTreasure) SettingCountText();
}

// The task works through pointers into the cells, so these must stay alive and in place until it
// ends.
engine::Task TreasureSlot::ShakeAsync(std::vector<TreasureSlot*> slots, float shaketime) {
    std::vector<Vector2*> offsets;
    for (TreasureSlot* slot : slots) offsets.push_back(&slot->ShakeOffset);
    return ShakeOffsets(std::move(offsets), shaketime);
}
