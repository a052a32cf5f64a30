#pragma once
// The options of the title screen: sound effects, music, whether the job's opening story plays
// at every run, the account's id, and quitting the game.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "presentation/OnOffUI.h"
#include "presentation/PopupBase.h"
#include "presentation/SpeedOption.h"
#include "progression/PlayerData.h"

#include <string>

class Intro_OptionPopup : public PopupBase {
public:
    Intro_OptionPopup(std::string name, PlayerData& profile);

    OnOffUI* SFX_OnOff = nullptr;
    OnOffUI* BGM_OnOff = nullptr;
    OnOffUI* Story_OnOff = nullptr;
    engine::Label* IDText = nullptr;
    SpeedOption* Speed = nullptr;  // the play speed (the game's settings file, not the profile)

    void Open() override;
    void SFXBtn();
    void BGMBtn();
    void StoryBtn();
    // Opens the scene's quit confirmation (UIManager's QuitPopup).
    void QuitBtn();

    engine::Button& SFXButton() { return *sfxButton_; }
    engine::Button& BGMButton() { return *bgmButton_; }
    engine::Button& StoryButton() { return *storyButton_; }
    engine::Button& QuitButton() { return *quitButton_; }
    engine::Button& CloseButton() { return *closeButton_; }

private:
    PlayerData& profile_;
    engine::Button* sfxButton_ = nullptr;
    engine::Button* bgmButton_ = nullptr;
    engine::Button* storyButton_ = nullptr;
    engine::Button* quitButton_ = nullptr;
    engine::Button* closeButton_ = nullptr;
};
