#pragma once
// The sign-in popup of the intro: a waiting indicator while the account service is asked, the
// sign-in buttons (guest, and the identity provider's when one is configured), or, when the
// service cannot be reached, a retry and a way on without an account. Closing it leads on: to
// the tutorial invitation while the tutorial has not been played, otherwise to the quest refresh.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "online/LoginManager.h"
#include "presentation/PopupBase.h"

class LoginPopup : public PopupBase, public ILoginPopup {
public:
    // Where closing leads; unset steps are skipped.
    struct Next {
        std::function<bool()> tutorialPlayed;  // the profile's TutorialFlag
        std::function<void()> openTutorialInvitation;
        std::function<bool()> refreshQuests;  // true when the quests were renewed
        std::function<void()> openQuestPopup;
    };

    explicit LoginPopup(std::string name);

    // The controller whose sign-in operations the buttons call, and where closing leads.
    void Connect(LoginManager& manager, Next next);

    void LoadingOpen() override;
    void LoginOpen(bool idTokenButton) override;
    void UnreachableOpen() override;
    void Close() override;

    engine::Node& LoadingObj() { return *loading_; }
    engine::Node& LoginObj() { return *login_; }
    engine::Node& UnreachableObj() { return *unreachable_; }
    engine::Button& GuestButton() { return *guest_; }
    engine::Button& IdTokenButton() { return *idToken_; }
    engine::Button& RetryButton() { return *retry_; }
    engine::Button& OfflineButton() { return *offline_; }

private:
    void Show(engine::Node& group);

    engine::Node* loading_ = nullptr;
    engine::Node* login_ = nullptr;
    engine::Node* unreachable_ = nullptr;
    engine::Button* guest_ = nullptr;
    engine::Button* idToken_ = nullptr;
    engine::Button* retry_ = nullptr;
    engine::Button* offline_ = nullptr;
    Next next_;
};
