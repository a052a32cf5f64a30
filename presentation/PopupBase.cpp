#include "presentation/PopupBase.h"

#include "presentation/UIManager.h"

PopupBase::PopupBase(std::string name) : Node(std::move(name)) {
    SetActive(false);
}

PopupBase::~PopupBase() {
    // A popup that goes away while listed must not leave the back key a dangling entry.
    if (UIManager* ui = UIManager::Instance()) ui->ForgetPopup(*this);
}

void PopupBase::Open() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenPopup(*this);
    SetSiblingIndex(-1);  // the latest popup is drawn over the ones opened before it
    SetActive(true);
}

void PopupBase::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->ClosePopup(*this);
    SetActive(false);
}
