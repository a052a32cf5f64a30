/*
 * Copies the run's state onto widgets the scene has placed, and turns a press of the remove button
 * into a popup. Refresh polls every frame, so nothing has to notify the display of a change. Each
 * widget or popup pointer may be null, and its part is then skipped.
 */
#include "presentation/MainUI.h"

#include "controller/StageGameManager.h"
#include "presentation/PopupBase.h"
#include "run/StageGameData.h"

#include <string>

MainUI::MainUI(const StageGameManager& game, std::string name) : engine::Node(std::move(name)), game_(game) {
    SetRect(engine::RectTransform::Stretched());
}

void MainUI::Refresh() {
    if (LastText) {
        // Once the last instalment is paid the count would point at one that does not exist.
        std::string text = StageGameManager::AccessGameData().IsCleared()
                               ? std::string(kPaidOffText)
                               : "지급 까지 " + std::to_string(game_.GetLastTaxTurn()) + "턴";
        // The label is set only when its text differs, for instance when 3 turns become 2, not on
        // every frame.
        if (LastText->Text() != text) LastText->SetText(std::move(text));
    }
    // Without the button's root node, the badges and the token count are left alone too.
    if (!RemoveObj) return;
    switch (RemoveTokens::GetButtonLook()) {
        case RemoveTokens::ButtonLook::Tokens:
            if (RemoveItemText) {
                std::string text = RemoveTokens::TokenText();
                if (RemoveItemText->Text() != text) RemoveItemText->SetText(std::move(text));
            }
            if (Remove_Ads_On) Remove_Ads_On->SetActive(false);
            if (Remove_Ads_Off) Remove_Ads_Off->SetActive(true);
            RemoveObj->SetActive(true);
            break;
        case RemoveTokens::ButtonLook::Advertisement:
            if (Remove_Ads_On) Remove_Ads_On->SetActive(true);
            if (Remove_Ads_Off) Remove_Ads_Off->SetActive(false);
            RemoveObj->SetActive(true);
            break;
        case RemoveTokens::ButtonLook::Hidden:
            // The badges keep their last state; either visible look sets both again before showing
            // the button.
            RemoveObj->SetActive(false);
            break;
    }
}

void MainUI::RemoveBtn() {
    switch (RemoveTokens::Press()) {
        case RemoveTokens::PressResult::OpenRemoveList:
            if (Removepopup) Removepopup->Open();
            break;
        case RemoveTokens::PressResult::NoAds:
            if (NoAdsPopup) NoAdsPopup->Open();
            break;
        case RemoveTokens::PressResult::AdRequested:
        case RemoveTokens::PressResult::Nothing:
            break;
    }
}
