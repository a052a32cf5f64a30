#include "presentation/PopupBase.h"

#include "presentation/UIManager.h"

#include <algorithm>

PopupBase::PopupBase(std::string name) : Node(std::move(name)) {
    SetActive(false);
}

PopupBase::~PopupBase() {
    // A popup that goes away while listed must not leave the back key a dangling entry.
    if (UIManager* ui = UIManager::Instance()) ui->ForgetPopup(*this);
}

void PopupBase::Open() {
    UIManager* ui = UIManager::Instance();
    const bool wasShown = IsActive() && !closing_;
    if (ui) ui->OpenPopup(*this);
    SetSiblingIndex(-1);  // the latest popup is drawn over the ones opened before it
    closing_ = false;
    SetPointerEnabled(true);
    SetActive(true);
    // Opening an open popup again (a refresh) does not replay its entrance.
    if (ui && ui->Transitions && !wasShown) {
        transition_ = 0.0f;
        ui->Animate(*this);
    } else {
        transition_ = -1.0f;
    }
    ShowTransition(1.0f);
    if (transition_ >= 0.0f) ShowTransition(0.0f);
}

void PopupBase::Close() {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->ClosePopup(*this);
    if (ui && ui->Transitions && IsActive() && !closing_) {
        closing_ = true;
        transition_ = 0.0f;
        SetPointerEnabled(false);
        ui->Animate(*this);
        return;
    }
    closing_ = false;
    transition_ = -1.0f;
    ShowTransition(1.0f);
    SetActive(false);
}

bool PopupBase::StepTransition(float dt) {
    if (transition_ < 0.0f) return false;
    transition_ = std::min(1.0f, transition_ + dt / TransitionSeconds);
    ShowTransition(transition_);
    if (transition_ < 1.0f) return true;
    FinishTransition();
    return false;
}

void PopupBase::FinishTransition() {
    if (transition_ < 0.0f) return;
    transition_ = -1.0f;
    if (closing_) {
        closing_ = false;
        SetPointerEnabled(true);
        SetActive(false);
    }
    ShowTransition(1.0f);
}

void PopupBase::ShowTransition(float t) {
    // Eased out: quick at first, settling at the end. Closing runs it backwards.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float shown = closing_ ? 1.0f - eased : eased;
    SetGroupAlpha(shown);
    const float scale = kOpeningScale + (1.0f - kOpeningScale) * shown;
    Rect().scale = {scale, scale};
}
