#include "presentation/IntroSignIn.h"

#include "engine/ui/Application.h"
#include "online/GoogleLogin.h"
#include "persistence/DataManager.h"
#include "progression/PlayerData.h"

IntroSignIn::IntroSignIn(engine::Application& app, engine::Node& root,
                         std::function<void()> openTutorialInvitation)
    : popup_(root.AddChild<LoginPopup>("LoginPopup")) {
    LoginManager::Steps steps;
    steps.loadLocalProfile = [] { return DataManager::LoadLocalPlayerData(); };
    steps.loadServerData = [](engine::Scheduler& loop, engine::TaskOwner& component,
                              std::function<void()> after) {
        DataManager::LoadServerData(loop, component, std::move(after));
    };
    // The daily quests and their popup join here once they exist; until then nothing is renewed.
    // The identity provider's button shows only when one is configured (oidc-issuer, oidc-client-id).
    manager_ = std::make_unique<LoginManager>(app.Tasks(), AccountService::DefaultInstance(), popup_,
                                              GoogleLogin::Game(), steps);
    LoginPopup::Next next;
    next.tutorialPlayed = [] { return DataManager::playerData().TutorialFlag; };
    next.openTutorialInvitation = std::move(openTutorialInvitation);
    popup_.Connect(*manager_, next);
}

IntroSignIn::~IntroSignIn() = default;

void IntroSignIn::Start() {
    manager_->Initial();
}

void IntroSignIn::Update() {
    manager_->Update();
}
