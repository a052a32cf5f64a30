/*
 * Wires two buttons to the player's choice: one loads the tutorial scene, the other records the
 * refusal and closes the popup.
 */
#include "presentation/TutorialPopup.h"

#include "presentation/UiTheme.h"
#include "progression/PlayerData.h"
#include "progression/ProfileStore.h"

TutorialPopup::TutorialPopup(PlayerData& profile, std::function<void(std::string_view)> loadScene,
                             std::string name)
    : PopupBase(std::move(name)), profile_(profile), loadScene_(std::move(loadScene)) {
    SetRect(engine::RectTransform::Stretched());
    engine::Image& panel = UiTheme::AddMessagePanel(
        *this, "튜토리얼", "처음이시군요!\n슬롯을 돌려 빚을 갚는 방법을\n알려 드릴까요?");
    out_ = &UiTheme::AddRowButton(panel, 0, "건너뛰기", UiTheme::ButtonKind::Secondary);
    out_->onClick.AddListener([this] { Out(); });
    go_ = &UiTheme::AddRowButton(panel, 1, "튜토리얼 보기", UiTheme::ButtonKind::Primary);
    go_->onClick.AddListener([this] { GoTutorial(); });
}

// Leaves the profile and the popup as they are; with no loader it does nothing.
void TutorialPopup::GoTutorial() {
    if (loadScene_) loadScene_("TutorialScene");
}

// The flag is set before saving, so the refusal is stored before the popup closes.
void TutorialPopup::Out() {
    profile_.TutorialFlag = true;
    ProfileStore::Save(profile_);
    Close();
}
