/*
 * Builds the message panel and its one button in the constructor, so OkButton has a button to
 * return from then on.
 */
#include "presentation/NoAdsPopup.h"

#include "presentation/UiTheme.h"

NoAdsPopup::NoAdsPopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(engine::RectTransform::Stretched());
    engine::Image& panel = UiTheme::AddMessagePanel(
        *this, "알림", "지금은 볼 수 있는 광고가 없어요.\n잠시 후 다시 시도해 주세요.");
    ok_ = &UiTheme::AddRowButton(panel, -1, "확인", UiTheme::ButtonKind::Primary);
    ok_->onClick.AddListener([this] { Close(); });
}
