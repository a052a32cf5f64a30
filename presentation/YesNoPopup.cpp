/*
 * Builds both buttons once; the cancel listener stays for the popup's life, while each opening
 * replaces the confirm button's.
 */
#include "presentation/YesNoPopup.h"

YesNoPopup::YesNoPopup(std::string name, std::string title, std::string message, std::string yesText,
                       std::string noText, UiTheme::ButtonKind yesKind)
    : PopupBase(std::move(name)) {
    SetRect(engine::RectTransform::Stretched());
    engine::Image& panel =
        UiTheme::AddMessagePanel(*this, std::move(title), std::move(message), &MessageText);
    cancel_ = &UiTheme::AddRowButton(panel, 0, std::move(noText), UiTheme::ButtonKind::Secondary);
    cancel_->onClick.AddListener([this] { Close(); });
    btn = &UiTheme::AddRowButton(panel, 1, std::move(yesText), yesKind);
}

void YesNoPopup::Open(std::function<void()> _act) {
    btn->onClick.RemoveAllListeners();
    // The listener owns the action until the next Open removes it. Opened without one, the button
    // still closes the popup.
    btn->onClick.AddListener([this, act = std::move(_act)] {
        if (act) act();
        Close();
    });
    PopupBase::Open();
}
