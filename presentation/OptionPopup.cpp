/*
 * Builds the rows once and fills in their values at each Open, from the profile, the login and the
 * speed setting. The two sound toggles change the profile first and then call Open again to show
 * the result, so Open serves as the refresh too. Leaving and giving up go through the hooks of the
 * game scene; an unset hook makes the press do nothing.
 */
#include "presentation/OptionPopup.h"

#include "online/LoginManager.h"
#include "presentation/SoundManager.h"
#include "presentation/SpeedOption.h"
#include "presentation/UiTheme.h"

OptionPopup::OptionPopup(std::string name, PlayerData& profile)
    : PopupBase(std::move(name)), profile_(profile) {
    SetRect(engine::RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {880.0f, 1070.0f});
    UiTheme::AddTitle(panel, "설정");
    closeButton_ = &UiTheme::AddCloseButton(panel);
    closeButton_->onClick.AddListener([this] { Close(); });

    // The row returns its button and sets the indicator pointer passed in, which Open uses without
    // a null check.
    sfxButton_ = &UiTheme::AddToggleRow(panel, 130.0f, "효과음", SFX_OnOff);
    sfxButton_->onClick.AddListener([this] { SFXBtn(); });
    bgmButton_ = &UiTheme::AddToggleRow(panel, 300.0f, "배경음", BGM_OnOff);
    bgmButton_->onClick.AddListener([this] { BGMBtn(); });
    Speed = &panel.AddChild<SpeedOption>();
    Speed->Rect().anchoredPosition = {0.0f, -470.0f};
    IDText = &UiTheme::AddAccountBox(panel, 650.0f);

    mainMenuButton_ = &UiTheme::AddRowButton(panel, 0, "메인 메뉴", UiTheme::ButtonKind::Secondary);
    mainMenuButton_->onClick.AddListener([this] { MainMenu(); });
    gameQuitButton_ = &UiTheme::AddRowButton(panel, 1, "게임 포기", UiTheme::ButtonKind::Danger);
    gameQuitButton_->onClick.AddListener([this] { GameQuit(); });

    QuitPopup = &AddChild<YesNoPopup>("GiveUpPopup", "게임 포기",
                                      "정말 이번 게임을 포기할까요?\n지금까지의 기록으로 결과를 정산합니다.",
                                      "포기", "계속하기", UiTheme::ButtonKind::Danger);
}

void OptionPopup::Open() {
    // Comes before any change, so a refused call leaves the popup as it was. With no SpinRunning
    // set, opening is always allowed.
    if (SpinRunning && SpinRunning()) return;
    // The profile stores mute flags while the switches show sound on, hence the negation.
    SFX_OnOff->Setting(!profile_.SFXMuteFlag);
    BGM_OnOff->Setting(!profile_.BGMMuteFlag);
    IDText->SetText(LoginManager::GetUserID());
    Speed->Refresh();
    PopupBase::Open();
}

void OptionPopup::SFXBtn() {
    profile_.ChangeSFXMuteFlag();
    Open();
}

void OptionPopup::BGMBtn() {
    profile_.ChangeBGMMuteFlag();
    // Raised after the flag has changed, so a listener that reads the profile finds the new value.
    SoundManager::ChangeBGM().Raise();
    Open();
}

void OptionPopup::MainMenu() {
    if (LoadScene) LoadScene("IntroScene");
}

void OptionPopup::GameQuit() {
    if (!QuitPopup) return;
    // The hook is looked up when the callback runs, not when the question opens, so it may be set
    // in between.
    QuitPopup->Open([this] {
        if (OpenFailureEndStory) OpenFailureEndStory();
    });
}
