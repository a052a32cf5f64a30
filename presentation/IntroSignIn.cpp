#include "presentation/IntroSignIn.h"

#include "engine/ui/Application.h"
#include "online/GoogleLogin.h"
#include "persistence/DataManager.h"
#include "presentation/QuestClock.h"
#include "progression/PlayerData.h"

IntroSignIn::IntroSignIn(engine::Application& app, engine::Node& root,
                         std::function<void()> openTutorialInvitation, std::function<void()> openQuestPopup)
    : popup_(root.AddChild<LoginPopup>("LoginPopup")) {
    LoginManager::Steps steps;
    steps.loadLocalProfile = [] { return DataManager::LoadLocalPlayerData(); };
    steps.loadServerData = [](engine::Scheduler& loop, engine::TaskOwner& component,
                              std::function<void()> after) {
        DataManager::LoadServerData(loop, component, std::move(after));
    };
    // The daily quests are renewed when a new day has begun (after the sign-in the first time, on
    // every later return to the title), and then shown.
    steps.refreshQuests = RenewDailyQuests;
    steps.openQuestPopup = openQuestPopup;
    // The identity provider's button shows only when one is configured (oidc-issuer, oidc-client-id).
    manager_ = std::make_unique<LoginManager>(app.Tasks(), AccountService::DefaultInstance(), popup_,
                                              GoogleLogin::Game(), steps);
    LoginPopup::Next next;
    next.tutorialPlayed = [] { return DataManager::playerData().TutorialFlag; };
    next.openTutorialInvitation = std::move(openTutorialInvitation);
    next.refreshQuests = RenewDailyQuests;
    next.openQuestPopup = std::move(openQuestPopup);
    popup_.Connect(*manager_, next);
}

IntroSignIn::~IntroSignIn() = default;

bool IntroSignIn::RenewDailyQuests() {
    PlayerData& profile = DataManager::playerData();
    return profile.PlayerQuestData.GetNewQuest(profile, QuestClock::Now());
}

void IntroSignIn::Start() {
    manager_->Initial();
}

void IntroSignIn::Update() {
    manager_->Update();
}
