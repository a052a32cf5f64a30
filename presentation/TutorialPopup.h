#pragma once
// The invitation to the tutorial, offered once to a player whose profile has no TutorialFlag (the
// sign-in flow opens it when it closes). "튜토리얼 보기" loads the tutorial scene, which sets the
// flag only when it is finished; "건너뛰기" sets the flag and saves the profile at once.

#include "engine/ui/Button.h"
#include "presentation/PopupBase.h"

#include <functional>
#include <string_view>

class PlayerData;

class TutorialPopup : public PopupBase {
public:
    // `loadScene` loads a scene by name.
    TutorialPopup(PlayerData& profile, std::function<void(std::string_view)> loadScene,
                  std::string name = "TutorialPopup");

    void GoTutorial();
    void Out();

    engine::Button& GoButton() { return *go_; }
    engine::Button& OutButton() { return *out_; }

private:
    PlayerData& profile_;
    std::function<void(std::string_view)> loadScene_;
    engine::Button* go_ = nullptr;
    engine::Button* out_ = nullptr;
};
