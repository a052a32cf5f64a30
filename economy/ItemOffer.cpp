/*
 * Carries one item offer from draw to close against the process-wide run. Open draws or accepts
 * the items and saves them with the run; Take and Skip close the offer through Out, while Redraw
 * spends a token and goes through Open again. SpinBtn tries Redraw first and turns to an
 * advertisement only when that fails.
 */
#include "economy/ItemOffer.h"

#include <utility>

#include "catalogue/BalanceManager.h"
#include "controller/StageGameManager.h"
#include "online/AdsManager.h"
#include "online/AnalysticManager.h"
#include "rulecore/TreasureRules.h"

int32_t ItemOffer::OfferSize() const {
    const StageGameData& run = StageGameManager::AccessGameData();
    return run.GetEventTreasures(TreasureSpinEvent::Item_Choice_Remove_Add_Item).empty() ? kFullSize
                                                                                         : kFullSize - 1;
}

void ItemOffer::Open() {
    const int32_t size = OfferSize();
    Open(game_.GetTurnChangeFlag() ? game_.GetTax_RandomItems(size) : game_.GetTurn_RandomItems(size));
}

void ItemOffer::Open(std::vector<Item> items) {
    items_ = std::move(items);
    StageGameData& run = StageGameManager::AccessGameData();
    run.ChangeGameState(GameState::SelectItem);
    run.StateData.Select_Item = items_;
    // Saved once both the phase and its items are set, so the stored run holds this very draw.
    game_.SaveRun();
    open_ = true;
}

Slot* ItemOffer::Take(size_t index) {
    if (!open_ || index >= items_.size()) return nullptr;
    Slot* slot = game_.AddItem(items_[index], nullptr, true);
    StageGameManager::AccessGameData().ChangeGameState(GameState::Main);
    game_.SaveRun();
    Out();
    return slot;
}

void ItemOffer::Skip() {
    if (open_) Out();
}

bool ItemOffer::Redraw() {
    // The open test comes first so that a closed offer cannot cost a token.
    if (!open_ || !StageGameManager::AccessGameData().UseSpinItem()) return false;
    // Runs before the new draw, so whatever the treasures change in the run is in place when Open
    // picks the size and the items.
    TreasureRules::SpinTokenUsed(game_);
    Open();
    return true;
}

ItemOffer::SpinBtnResult ItemOffer::SpinBtn() {
    if (!open_) return SpinBtnResult::Nothing;
    if (Redraw()) return SpinBtnResult::Redrawn;
    if (!CanEarnSpinToken()) return SpinBtnResult::Nothing;
    AnalysticManager::AnalysticStr("ShowAdSpinItem");
    // The reward only touches the run: the popup reads the new look on its next frame.
    AdsManager* ads = AdsManager::Instance();
    // A static function bound to no offer, so the reward can still arrive after this object has
    // gone.
    const bool shown = ads && ads->ShowRewardAds(&ItemOffer::RewardSpinToken);
    return shown ? SpinBtnResult::AdRequested : SpinBtnResult::NoAds;
}

ItemOffer::RedrawArea ItemOffer::GetRedrawArea() const {
    // Held tokens win over the advertisement, the same order SpinBtn follows.
    if (StageGameManager::AccessGameData().Spin_Item > 0) return RedrawArea::Tokens;
    return CanEarnSpinToken() ? RedrawArea::Advertisement : RedrawArea::Hidden;
}

bool ItemOffer::CanEarnSpinToken() {
    return StageGameManager::AccessGameData().AdsSpinItemCount >=
           BalanceManager::Instance().BalanceData.AdsSpinItemCount;
}

void ItemOffer::RewardSpinToken() {
    StageGameData& run = StageGameManager::AccessGameData();
    run.AdsSpinItemCount = 0;
    ++run.Spin_Item;
}

std::string ItemOffer::SpinText() {
    return std::string(SpinImageStr) + std::to_string(StageGameManager::AccessGameData().Spin_Item);
}

void ItemOffer::Out() {
    game_.SlotMachine.TreasureSlotManager.SlotSetting();
    open_ = false;
}
