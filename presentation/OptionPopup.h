#pragma once
// The options of a run: sound effects and music on or off, the account's id, back to the title
// (the run stays saved and can be continued) and giving up the run. It cannot be opened while the
// reels spin: a spin must end before anything else can be decided.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "presentation/OnOffUI.h"
#include "presentation/PopupBase.h"
#include "presentation/SpeedOption.h"
#include "presentation/YesNoPopup.h"
#include "progression/PlayerData.h"

#include <functional>
#include <string>
#include <string_view>

class OptionPopup : public PopupBase {
public:
    OptionPopup(std::string name, PlayerData& profile);

    OnOffUI* SFX_OnOff = nullptr;
    OnOffUI* BGM_OnOff = nullptr;
    engine::Label* IDText = nullptr;
    SpeedOption* Speed = nullptr;     // the play speed (the game's settings file, not the profile)
    YesNoPopup* QuitPopup = nullptr;  // "give up this run?"; a child of this popup unless replaced

    // Set by the game scene.
    std::function<bool()> SpinRunning;                // true while the reels spin
    std::function<void(std::string_view)> LoadScene;  // a scene by name
    std::function<void()> OpenFailureEndStory;        // the end story of a lost run

    void Open() override;
    void SFXBtn();
    void BGMBtn();
    void MainMenu();
    void GameQuit();

    engine::Button& SFXButton() { return *sfxButton_; }
    engine::Button& BGMButton() { return *bgmButton_; }
    engine::Button& MainMenuButton() { return *mainMenuButton_; }
    engine::Button& GameQuitButton() { return *gameQuitButton_; }
    engine::Button& CloseButton() { return *closeButton_; }

private:
    PlayerData& profile_;
    engine::Button* sfxButton_ = nullptr;
    engine::Button* bgmButton_ = nullptr;
    engine::Button* mainMenuButton_ = nullptr;
    engine::Button* gameQuitButton_ = nullptr;
    engine::Button* closeButton_ = nullptr;
};
