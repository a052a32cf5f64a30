/*
 * Works out the remove button's look and action from the run's counters and the balance data.
 * GetButtonLook and Press test held tokens first and the advertisement second, so a change to one
 * must be made in the other. Press spends no token itself.
 */
#include "economy/RemoveTokens.h"

#include "catalogue/BalanceManager.h"
#include "controller/StageGameManager.h"
#include "online/AdsManager.h"
#include "online/AnalysticManager.h"
#include "run/StageGameData.h"

RemoveTokens::ButtonLook RemoveTokens::GetButtonLook() {
    if (StageGameManager::AccessGameData().Remove_Item > 0) return ButtonLook::Tokens;
    return CanEarnRemoveToken() ? ButtonLook::Advertisement : ButtonLook::Hidden;
}

bool RemoveTokens::CanEarnRemoveToken() {
    return StageGameManager::AccessGameData().AdsRemoveItemCount >=
           BalanceManager::Instance().BalanceData.AdsRemoveItemGap;
}

void RemoveTokens::RewardRemoveToken() {
    StageGameData& run = StageGameManager::AccessGameData();
    // Starts the wait again: with a gap of 5, another advertisement is on offer once the count is
    // back at 5.
    run.AdsRemoveItemCount = 0;
    ++run.Remove_Item;
}

RemoveTokens::PressResult RemoveTokens::Press() {
    if (StageGameManager::AccessGameData().Remove_Item > 0) return PressResult::OpenRemoveList;
    if (!CanEarnRemoveToken()) return PressResult::Nothing;
    AnalysticManager::AnalysticStr("ShowAdRemoveItem");
    // The reward only touches the run: the button reads the new look on its next frame.
    AdsManager* ads = AdsManager::Instance();
    // The callback is a static function and holds no screen object, so it does not matter what has
    // closed by the time the reward comes.
    const bool shown = ads && ads->ShowRewardAds(&RemoveTokens::RewardRemoveToken);
    return shown ? PressResult::AdRequested : PressResult::NoAds;
}

std::string RemoveTokens::TokenText() {
    return std::string(RemoveImageStr) + std::to_string(StageGameManager::AccessGameData().Remove_Item);
}
