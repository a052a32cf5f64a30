#include "online/LoginManager.h"

#include "engine/core/Log.h"
#include "online/AnalysticManager.h"
#include "online/EventUpload.h"
#include "online/NetworkWWW.h"

namespace {

struct RememberedUser {
    std::mutex mutex;
    std::optional<std::string> id;
};

RememberedUser& Remembered() {
    static RememberedUser user;
    return user;
}

}  // namespace

LoginManager::LoginManager(engine::Scheduler& scheduler, AccountService& service, ILoginPopup& popup,
                           LoginBaseInterface* googleLogin, Steps steps)
    : scheduler_(scheduler),
      auth(service),
      Popup(popup),
      GoogleLogin(googleLogin),
      steps_(std::move(steps)),
      Thread(std::make_shared<NetworkThread>()) {}

LoginManager::~LoginManager() = default;

std::string LoginManager::GetUserID() {
    RememberedUser& user = Remembered();
    const std::lock_guard lock(user.mutex);
    return user.id ? *user.id : std::string(NoAccountText);
}

void LoginManager::RememberUser(std::string userId, std::string token) {
    {
        RememberedUser& user = Remembered();
        const std::lock_guard lock(user.mutex);
        user.id = userId;
    }
    // The analytics batches go to the record server as the same account.
    if (token.empty()) {
        EventUpload::ForgetAccount();
    } else {
        EventUpload::SetAccount(userId, token);
    }
    NetworkWWW::SetAccountToken(std::move(token));
}

void LoginManager::ForgetUser() {
    {
        RememberedUser& user = Remembered();
        const std::lock_guard lock(user.mutex);
        user.id.reset();
    }
    EventUpload::ForgetAccount();
    NetworkWWW::SetAccountToken({});
}

bool& LoginManager::InitialFlag() {
    static bool started = false;
    return started;
}

void LoginManager::Initial() {
    if (InitialFlag()) {
        // The intro entered again later in the process: only the daily quests may have changed.
        if (steps_.refreshQuests && steps_.refreshQuests() && steps_.openQuestPopup) steps_.openQuestPopup();
        return;
    }
    if (GoogleLogin) GoogleLogin->Initial();
    Popup.LoadingOpen();
    InitialFlag() = true;
    StartDependencyCheck();
}

void LoginManager::StartDependencyCheck() {
    std::weak_ptr<NetworkThread> queue = Thread;
    auth.CheckDependencies([this, queue](DependencyStatus status) {
        if (status == DependencyStatus::NotConfigured) {
            // No record server in this build's settings (reported at once, on this thread): the
            // game is offline and the title screen is usable from its first frame.
            Popup.Close();
            return;
        }
        const std::shared_ptr<NetworkThread> thread = queue.lock();
        if (!thread) return;
        thread->AddAction([this, status] {
            if (status == DependencyStatus::Available) {
                auth.SubscribeStateChanged([this] { StateChanged(); });
            } else {
                Popup.UnreachableOpen();
            }
        });
    });
}

void LoginManager::StateChanged() {
    const std::optional<UserAccount> current = auth.CurrentUser();
    const std::string remembered = GetUserID();
    signedIn = current && current->UserId != remembered;
    if (current) {
        RememberUser(current->UserId, current->token);
    } else {
        ForgetUser();
    }
    if (signedIn) {
        Thread->AddAction([this] { Finish(); });
    } else {
        Popup.LoginOpen(GoogleLogin != nullptr);
    }
}

AccountService::SignInDone LoginManager::Completion() {
    std::weak_ptr<NetworkThread> queue = Thread;
    return [this, queue](std::optional<UserAccount> account, ServiceError error) {
        const std::shared_ptr<NetworkThread> thread = queue.lock();
        if (!thread) return;
        if (account) {
            // The service already keeps the account; the game takes it over on the main thread,
            // where the requests that carry its token are made.
            thread->AddAction([this, account = *account] {
                RememberUser(account.UserId, account.token);
                Finish();
            });
        } else if (error.code != 0) {
            engine::LogWarning("sign-in refused: " + std::to_string(error.code));
            thread->AddAction([this] { Fail(); });
        } else {
            // The service could not be reached: offer the retry, not buttons that cannot work.
            thread->AddAction([this] { Popup.UnreachableOpen(); });
        }
    };
}

void LoginManager::SignIn_Guest() {
    auth.SignInAnonymously(Completion());
}

void LoginManager::SignIn_Google() {
    if (!GoogleLogin) return;
    std::weak_ptr<NetworkThread> queue = Thread;
    GoogleLogin->LoginButton([this, queue](LoginResult result, const std::string& text) {
        const std::shared_ptr<NetworkThread> thread = queue.lock();
        if (!thread) return;
        if (result != LoginResult::Success) {
            // Cancelled or failed at the provider: the buttons stay for another try.
            engine::LogDebug("identity provider sign-in: " + text);
            return;
        }
        auth.SignInWithIdToken(text, Completion());
    });
}

void LoginManager::Retry() {
    Popup.LoadingOpen();
    StartDependencyCheck();
}

void LoginManager::PlayOffline() {
    Popup.Close();
}

void LoginManager::Update() {
    Thread->Update();
}

void LoginManager::Finish() {
    if (steps_.loadLocalProfile && steps_.loadLocalProfile()) {
        Popup.Close();
    } else if (steps_.loadServerData) {
        steps_.loadServerData(scheduler_, tasks_, [this] { Popup.Close(); });
    } else {
        Popup.Close();
    }
    AnalysticManager::AnalysticStr("Login_Success");
}

void LoginManager::Fail() {
    Popup.Close();
    AnalysticManager::AnalysticStr("Login_Fail");
}
