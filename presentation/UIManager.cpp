/*
 * Keeps a scene's list of open popups, steps their fades and decides what a back press does.
 * Popups enter and leave through OpenPopup and ClosePopup; Animate adds one to a second list that
 * Tick works through until its fade ends. Both lists hold plain pointers, so a popup must be
 * forgotten before it is destroyed.
 */
#include "presentation/UIManager.h"

#include "presentation/GameQuitPopup.h"
#include "presentation/PopupBase.h"
#include "presentation/ShowItemInfo.h"

#include <algorithm>

namespace {

// Managers alive, oldest first.
std::vector<UIManager*>& LiveManagers() {
    // A local static is built on first use, so it exists before any manager registers.
    static std::vector<UIManager*> live;
    return live;
}

}  // namespace

UIManager::UIManager(engine::Scheduler& scheduler) : scheduler_(scheduler) {
    LiveManagers().push_back(this);
}

UIManager::~UIManager() {
    std::erase(LiveManagers(), this);
}

UIManager* UIManager::Instance() {
    const std::vector<UIManager*>& live = LiveManagers();
    return live.empty() ? nullptr : live.front();
}

void UIManager::OpenPopup(PopupBase& popup) {
    if (std::find(OpenPopups.begin(), OpenPopups.end(), &popup) != OpenPopups.end()) return;
    OpenPopups.push_back(&popup);
}

void UIManager::ClosePopup(PopupBase& popup) {
    ForgetPopup(popup);
}

void UIManager::ForgetPopup(const PopupBase& popup) {
    const auto it = std::find(OpenPopups.begin(), OpenPopups.end(), &popup);
    if (it != OpenPopups.end()) OpenPopups.erase(it);
    // Leaving the fade list as well keeps Tick from stepping a popup that is gone; only addresses
    // are compared here.
    std::erase(animating_, &popup);
}

void UIManager::Animate(PopupBase& popup) {
    if (std::find(animating_.begin(), animating_.end(), &popup) == animating_.end())
        animating_.push_back(&popup);
}

void UIManager::Tick(float dt) {
    // Fades stepped by copy: a popup that ends its fade may open or close another.
    const std::vector<PopupBase*> fading = animating_;
    for (PopupBase* popup : fading) {
        // An earlier popup in this pass may have had this one forgotten, so the copied pointer is
        // looked up again before it is used.
        if (std::find(animating_.begin(), animating_.end(), popup) == animating_.end()) continue;
        const bool going = Transitions ? popup->StepTransition(dt) : (popup->FinishTransition(), false);
        if (!going) std::erase(animating_, popup);
    }
}

bool UIManager::BackSpaceInput() {
    if (OpenPopups.empty()) return false;
    OpenPopups.back()->Close();
    return true;
}

void UIManager::Update(const engine::InputState& input) {
    if (input.BackPressed()) BackKeyDown();
}

void UIManager::BackKeyDown() {
    // An information panel lies over every popup: it is the newest thing to close.
    if (ShowItemInfo::CloseNewest()) return;
    if (BackSpaceInput()) return;
    if (QuitBlocked && QuitBlocked()) return;
    ++clickcount;
    if (clickcount >= 2) {
        clickcount = 0;
        if (QuitPopup) QuitPopup->Open();
        return;
    }
    // The second starts at the first counted press and later ones do not extend it. Presses at 0
    // and 0.4 s reach two; with presses at 0 and 1.2 s the count is cleared in between and the
    // second counts as one.
    if (!resetPending_) {
        resetPending_ = true;
        scheduler_.Start(tasks_, ResetClickCount());
    }
}

engine::Task UIManager::ResetClickCount() {
    // The player's seconds, whatever speed the game runs at.
    co_await engine::WaitRealtime(kDoublePressSeconds);
    clickcount = 0;
    resetPending_ = false;
}

engine::Vec2 UIManager::GetCanvasMultiple_ByBaseSize() const {
    if (!MainCanvas) return {1.0f, 1.0f};
    const float scale = MainCanvas->Scale();
    return {scale, scale};
}
