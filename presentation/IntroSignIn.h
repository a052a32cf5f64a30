#pragma once
// The intro's sign-in: the sign-in popup on top of the title screen and the controller that
// drives it, joined to the save store (the local profile, the records from the server) and to
// where closing leads. Created by the intro when it loads, updated every frame.

#include <functional>
#include <memory>

#include "online/LoginManager.h"
#include "presentation/LoginPopup.h"

namespace engine {
class Application;
class Node;
}  // namespace engine

class IntroSignIn {
public:
    // `openTutorialInvitation` shows the invitation to the tutorial (TutoPopup), `openQuestPopup`
    // the daily quests once they were drawn.
    IntroSignIn(engine::Application& app, engine::Node& root, std::function<void()> openTutorialInvitation,
                std::function<void()> openQuestPopup);
    ~IntroSignIn();

    // LoginManager.Initial: the sign-in the first time, the quest check afterwards.
    void Start();
    void Update();

    // Draws the daily quests when a new day has begun (PlayerQuestData::GetNewQuest on the
    // profile, by QuestClock): true when it drew.
    static bool RenewDailyQuests();

    LoginPopup& Popup() { return popup_; }
    LoginManager& Manager() { return *manager_; }

private:
    LoginPopup& popup_;
    std::unique_ptr<LoginManager> manager_;
};
