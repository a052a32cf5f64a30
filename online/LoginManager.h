#pragma once
// The sign-in controller, a component of the intro scene. The first time the intro starts in a
// process it shows the sign-in popup waiting, checks that the account service answers, and then
// either finds the account already on this device (and goes on without showing the buttons) or
// offers the sign-in buttons: guest, and the identity provider's when one is configured. When
// the service cannot be reached the popup offers a retry or playing offline instead of waiting
// for ever.
//
// After a sign-in the finish step loads the local profile or, when there is none, fetches the
// account's records from the record server, and then closes the popup. The account's user id
// (GetUserID) names the player towards the record server and in the option popups.
//
// Threads: the account service and the identity provider complete on worker threads. Those
// completions only remember the account and queue their follow-up on Thread, which Update runs
// on the main thread, one action per frame. Everything else runs on the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scheduler.h"
#include "engine/core/TaskOwner.h"
#include "online/AccountService.h"
#include "online/LoginBaseInterface.h"
#include "online/NetworkThread.h"

// What the sign-in shows (presentation/LoginPopup).
class ILoginPopup {
public:
    virtual ~ILoginPopup() = default;
    // The popup with the waiting indicator and without buttons.
    virtual void LoadingOpen() = 0;
    // The popup with the sign-in buttons (the identity provider's only when it is configured).
    virtual void LoginOpen(bool idTokenButton) = 0;
    // The service does not answer: "retry" and "play offline".
    virtual void UnreachableOpen() = 0;
    // Hides the popup and leads on (tutorial invitation or quest refresh).
    virtual void Close() = 0;
};

class LoginManager {
public:
    // What the sign-in steps call in other subsystems.
    struct Steps {
        // DataManager.LoadLocalPlayerData: true when the local profile was read.
        std::function<bool()> loadLocalProfile;
        // DataManager.LoadServerData on this controller's loop and tasks: runs `after` once the
        // server has answered.
        std::function<void(engine::Scheduler& loop, engine::TaskOwner& component,
                           std::function<void()> after)>
            loadServerData;
        // The quest refresh (true when the quests were renewed) and the quest popup.
        std::function<bool()> refreshQuests;
        std::function<void()> openQuestPopup;
    };

    // What stands in for the user id while no account is signed in (shown and sent as the id).
    static constexpr std::string_view NoAccountText = "로그인 실패 재접속을 해주세요";

    // The service, popup and identity provider (may be null: no provider configured) must
    // outlive the controller.
    LoginManager(engine::Scheduler& scheduler, AccountService& auth, ILoginPopup& Popup,
                 LoginBaseInterface* GoogleLogin, Steps steps);
    ~LoginManager();
    LoginManager(const LoginManager&) = delete;
    LoginManager& operator=(const LoginManager&) = delete;

    void Initial();
    void SignIn_Google();
    void SignIn_Guest();
    // The unreachable popup's buttons.
    void Retry();
    void PlayOffline();
    // Each frame: one queued action.
    void Update();

    // ---- The remembered account, process-wide ----
    static std::string GetUserID();
    // Also gives the record server requests the account's token (an empty one sends none).
    static void RememberUser(std::string userId, std::string token = {});
    static void ForgetUser();
    static bool& InitialFlag();

    bool signedIn = false;  // result of the last account-state notice

private:
    void StartDependencyCheck();
    void StateChanged();
    // Queues the sign-in's follow-up from whichever thread it completed on.
    AccountService::SignInDone Completion();
    void Finish();
    void Fail();

    engine::Scheduler& scheduler_;
    AccountService& auth;
    ILoginPopup& Popup;
    LoginBaseInterface* GoogleLogin;
    Steps steps_;
    // Shared with the completions, which drop their follow-up once the controller is gone.
    std::shared_ptr<NetworkThread> Thread;
    engine::TaskOwner tasks_;
};
