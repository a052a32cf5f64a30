#pragma once
// The shared confirmation: a question, "yes" runs the action it was opened with and closes, "no"
// only closes. One instance serves many questions, so every Open rebinds the confirm button: all
// earlier listeners are removed first, or a yes would also run the actions of earlier questions.

#include "engine/ui/Button.h"
#include "presentation/PopupBase.h"
#include "presentation/UiTheme.h"

#include <functional>
#include <string>

class YesNoPopup : public PopupBase {
public:
    // `yesKind`: the confirm button's look; Danger for a "yes" that cannot be undone.
    YesNoPopup(std::string name, std::string title, std::string message, std::string yesText = "예",
               std::string noText = "아니오", UiTheme::ButtonKind yesKind = UiTheme::ButtonKind::Primary);

    engine::Button* btn = nullptr;  // the confirm button
    engine::Label* MessageText = nullptr;

    // `_act` runs on "yes" (when given), before the popup closes.
    void Open(std::function<void()> _act);
    void Open() override { Open(nullptr); }

    engine::Button& CancelButton() { return *cancel_; }

private:
    engine::Button* cancel_ = nullptr;
};
