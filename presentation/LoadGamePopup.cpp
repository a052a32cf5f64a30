/*
 * Offers the choice between resuming the saved run and starting a new game. Open writes the run's
 * description into a label made empty by the constructor, and the two main buttons lead to
 * GoNewGame and GoLoadGame. Both of these close the popup and hand over to a target set from
 * outside.
 */
#include "presentation/LoadGamePopup.h"

#include "presentation/SelectJobPopup.h"
#include "presentation/UiTheme.h"

#include "controller/StageGameManager.h"
#include "run/StageGameData.h"

using engine::RectTransform;

LoadGamePopup::LoadGamePopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {880.0f, 700.0f});
    UiTheme::AddTitle(panel, "이어하기");
    UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -190.0f}, {760.0f, 80.0f}),
                     "진행 중인 게임이 있어요");
    summary_ = &UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -280.0f}, {760.0f, 80.0f}),
                                 "", UiTheme::kBodySize, UiTheme::kText, true);
    UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -380.0f}, {760.0f, 70.0f}),
                     "새 게임은 난이도를 고를 때 시작돼요", UiTheme::kSmallSize, UiTheme::kSubtleText);
    newGame_ = &UiTheme::AddRowButton(panel, 0, "새 게임", UiTheme::ButtonKind::Secondary, "NewGameButton");
    newGame_->onClick.AddListener([this] { GoNewGame(); });
    continue_ = &UiTheme::AddRowButton(panel, 1, "이어하기", UiTheme::ButtonKind::Primary, "ContinueButton");
    continue_->onClick.AddListener([this] { GoLoadGame(); });
    UiTheme::AddCloseButton(panel).onClick.AddListener([this] { Close(); });
}

std::string LoadGamePopup::Summary(const StageGameData& run) {
    const auto& jobs = StageGameManager::JobDatas();
    const auto job = jobs.find(run.NowJob);
    // A job that is not in the table is shown by its enum name, so the line has a job part either
    // way.
    std::string text = job != jobs.end() ? job->second.Name : std::string(EnumName(run.NowJob));
    text += " · ";
    text += SelectJobPopup::DifficultyName(run.NowStageDifficulty);
    text += " · " + std::to_string(run.SpinCount) + "턴 진행";
    return text;
}

void LoadGamePopup::Open() {
    // Read again at each opening, so the text follows the run as it is now. It is set before the
    // base class shows the popup.
    summary_->SetText(Summary(StageGameManager::AccessGameData()));
    PopupBase::Open();
}

void LoadGamePopup::GoNewGame() {
    // The job selection opens over the title; the waiting run stays until a difficulty is chosen.
    if (SelectGameModePopup) SelectGameModePopup->Open();
    Close();
}

void LoadGamePopup::GoLoadGame() {
    // Closed before the callback, so nothing here touches the popup once the scene change has been
    // asked for.
    Close();
    if (LoadMainScene) LoadMainScene();
}
