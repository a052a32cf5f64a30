/*
 * Asks for confirmation before quitting: one button closes the popup, the other runs the callback
 * given at construction.
 */
#include "presentation/GameQuitPopup.h"

#include "presentation/UiTheme.h"

GameQuitPopup::GameQuitPopup(std::string name, std::function<void()> quitApplication)
    : PopupBase(std::move(name)), quitApplication_(std::move(quitApplication)) {
    SetRect(engine::RectTransform::Stretched());
    engine::Image& panel = UiTheme::AddMessagePanel(*this, "게임 종료", "게임을 종료하시겠습니까?");
    cancel_ = &UiTheme::AddRowButton(panel, 0, "취소", UiTheme::ButtonKind::Secondary);
    cancel_->onClick.AddListener([this] { Close(); });
    quit_ = &UiTheme::AddRowButton(panel, 1, "종료", UiTheme::ButtonKind::Danger);
    quit_->onClick.AddListener([this] { GameQuitBtn(); });
}

void GameQuitPopup::GameQuitBtn() {
    // With an empty callback the press does nothing; the popup does not close itself here.
    if (quitApplication_) quitApplication_();
}
