#pragma once
// Runs the tutorial's pages in order. Starting sends "Tutorial_Start" and shows the first page;
// each page's end shows the next; after the last one "Tutorial_End" is sent, the profile's
// TutorialFlag is set and saved, and the title scene loads. Leaving the scene in any other way
// sets nothing, so the tutorial is offered again at the next start.

#include "presentation/TutorialBase.h"

#include <functional>
#include <vector>

class PlayerData;

class TutorialManager {
public:
    static constexpr float TypeTime = TutorialText::TypeTime;

    // `openIntro` loads the title scene.
    TutorialManager(PlayerData& profile, std::function<void()> openIntro)
        : profile_(profile), openIntro_(std::move(openIntro)) {}

    std::vector<TutorialBase*> TutorialList;
    int index = 0;

    void Start();
    void FinishTutorial();

private:
    void ShowOnly(int page);

    PlayerData& profile_;
    std::function<void()> openIntro_;
};
