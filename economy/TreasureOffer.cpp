/*
 * Stores a set of treasures in the run's saved state, then closes once one is taken or the offer
 * is skipped. Both exits go through Out(), which opens the item popup.
 */
#include "economy/TreasureOffer.h"

#include <utility>

#include "controller/StageGameManager.h"

void TreasureOffer::Open() {
    Open(game_.GetRandomTreasures(kSize));
}

void TreasureOffer::Open(std::vector<Treasure> treasures) {
    treasures_ = std::move(treasures);
    StageGameData& run = StageGameManager::AccessGameData();
    run.ChangeGameState(GameState::SelectTreasure);
    run.StateData.Select_Treasure = treasures_;
    game_.SaveRun();
    open_ = true;
}

std::shared_ptr<StageTreasureData> TreasureOffer::Take(size_t index) {
    if (!open_ || index >= treasures_.size()) return nullptr;
    // Must precede Out(), so that SlotSetting() runs with the treasure already added.
    std::shared_ptr<StageTreasureData> taken = game_.AddTresaure(treasures_[index], true);
    Out();
    return taken;
}

void TreasureOffer::Skip() {
    if (open_) Out();
}

void TreasureOffer::Out() {
    game_.SlotMachine.TreasureSlotManager.SlotSetting();
    open_ = false;
    game_.Popups().OpenSelectItem(nullptr);
}
