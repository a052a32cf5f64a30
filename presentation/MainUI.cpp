#include "presentation/MainUI.h"

#include "catalogue/BalanceManager.h"
#include "online/AnalysticManager.h"
#include "presentation/PopupBase.h"
#include "run/StageGameData.h"
#include "run/StageGameManager.h"

#include <string>

MainUI::MainUI(const StageGameManager& game, std::string name) : engine::Node(std::move(name)), game_(game) {
    SetRect(engine::RectTransform::Stretched());
}

void MainUI::Refresh() {
    const StageGameData& run = StageGameManager::AccessGameData();
    if (LastText) {
        std::string text = "지급 까지 " + std::to_string(game_.GetLastTaxTurn()) + "턴";
        if (LastText->Text() != text) LastText->SetText(std::move(text));
    }
    if (!RemoveObj) return;
    if (run.Remove_Item > 0) {
        if (RemoveItemText) {
            std::string text = std::string(RemoveImageStr) + std::to_string(run.Remove_Item);
            if (RemoveItemText->Text() != text) RemoveItemText->SetText(std::move(text));
        }
        if (Remove_Ads_On) Remove_Ads_On->SetActive(false);
        if (Remove_Ads_Off) Remove_Ads_Off->SetActive(true);
        RemoveObj->SetActive(true);
    } else if (run.AdsRemoveItemCount >= BalanceManager::Instance().BalanceData.AdsRemoveItemGap) {
        if (Remove_Ads_On) Remove_Ads_On->SetActive(true);
        if (Remove_Ads_Off) Remove_Ads_Off->SetActive(false);
        RemoveObj->SetActive(true);
    } else {
        RemoveObj->SetActive(false);
    }
}

void MainUI::RemoveBtn() {
    StageGameData& run = StageGameManager::AccessGameData();
    if (run.Remove_Item > 0) {
        if (Removepopup) Removepopup->Open();
        return;
    }
    if (run.AdsRemoveItemCount < BalanceManager::Instance().BalanceData.AdsRemoveItemGap) return;
    AnalysticManager::AnalysticStr("ShowAdRemoveItem");
    const auto reward = [] {
        StageGameData& rewarded = StageGameManager::AccessGameData();
        rewarded.AdsRemoveItemCount = 0;
        ++rewarded.Remove_Item;
    };
    if (!ShowRewardedAd || !ShowRewardedAd(reward)) {
        if (NoAdsPopup) NoAdsPopup->Open();
    }
}
