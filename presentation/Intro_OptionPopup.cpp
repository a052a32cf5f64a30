/*
 * Builds the title screen's settings panel once and reads its state from the profile on every
 * opening. Each switch flips its flag in the profile and then runs Open again, so the display
 * follows the stored value instead of keeping one of its own.
 */
#include "presentation/Intro_OptionPopup.h"

#include "online/LoginManager.h"
#include "presentation/GameQuitPopup.h"
#include "presentation/SoundManager.h"
#include "presentation/SpeedOption.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"

Intro_OptionPopup::Intro_OptionPopup(std::string name, PlayerData& profile)
    : PopupBase(std::move(name)), profile_(profile) {
    SetRect(engine::RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {880.0f, 1240.0f});
    UiTheme::AddTitle(panel, "설정");
    closeButton_ = &UiTheme::AddCloseButton(panel);
    closeButton_->onClick.AddListener([this] { Close(); });

    sfxButton_ = &UiTheme::AddToggleRow(panel, 130.0f, "효과음", SFX_OnOff);
    sfxButton_->onClick.AddListener([this] { SFXBtn(); });
    bgmButton_ = &UiTheme::AddToggleRow(panel, 300.0f, "배경음", BGM_OnOff);
    bgmButton_->onClick.AddListener([this] { BGMBtn(); });
    storyButton_ = &UiTheme::AddToggleRow(panel, 470.0f, "스토리 다시 보기", Story_OnOff);
    storyButton_->onClick.AddListener([this] { StoryBtn(); });
    Speed = &panel.AddChild<SpeedOption>();
    Speed->Rect().anchoredPosition = {0.0f, -640.0f};
    IDText = &UiTheme::AddAccountBox(panel, 820.0f);

    quitButton_ = &UiTheme::AddRowButton(panel, -1, "게임 종료", UiTheme::ButtonKind::Danger);
    quitButton_->onClick.AddListener([this] { QuitBtn(); });
}

void Intro_OptionPopup::Open() {
    // The profile stores mutes while the switches show sound as on, hence the negation: a mute
    // flag of true shows off. The story flag already means on and passes unchanged.
    SFX_OnOff->Setting(!profile_.SFXMuteFlag);
    BGM_OnOff->Setting(!profile_.BGMMuteFlag);
    Story_OnOff->Setting(profile_.StoryRePlayFlag);
    IDText->SetText(LoginManager::GetUserID());
    Speed->Refresh();
    PopupBase::Open();
}

void Intro_OptionPopup::SFXBtn() {
    profile_.ChangeSFXMuteFlag();
    Open();
}

void Intro_OptionPopup::BGMBtn() {
    profile_.ChangeBGMMuteFlag();
    // Raised after the flag has flipped, so a listener that reads the profile finds the new value.
    SoundManager::ChangeBGM().Raise();
    Open();
}

void Intro_OptionPopup::StoryBtn() {
    profile_.ChangeStoryRePlayFlag();
    Open();
}

void Intro_OptionPopup::QuitBtn() {
    UIManager* ui = UIManager::Instance();
    // Without a UIManager or a quit popup in the scene, the press does nothing.
    if (ui && ui->QuitPopup) ui->QuitPopup->Open();
}
