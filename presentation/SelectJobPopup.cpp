/*
 * Builds the popup that picks a job and a difficulty and turns that choice into a fresh run. Open
 * fills the boxes from the job catalogue and hands each a callback, so that a press on a box comes
 * back to SelectJob. SelectJob keeps the choice in NowChoiceJob, redraws the highlights and
 * decides from the player's clear flags which difficulties are open; a closed one has a cover
 * lying over its button. The difficulty buttons lead to StartRun, which writes NowChoiceJob into
 * the run state before the scene is loaded.
 */
#include "presentation/SelectJobPopup.h"

#include <algorithm>
#include <vector>

#include "catalogue/BalanceManager.h"
#include "catalogue/JobData.h"
#include "controller/StageGameManager.h"
#include "persistence/DataManager.h"
#include "presentation/ItemInfoPress.h"
#include "presentation/UiTheme.h"
#include "presentation/YesNoPopup.h"

using engine::RectTransform;

namespace {

constexpr engine::Color kLockShade = engine::Color::Hex(0x281E3C);
constexpr engine::Color kLockText = engine::Color::Hex(0xE6DDF2);

// Counts per identifier in order of first appearance.
template <typename E>
std::vector<std::pair<E, int>> CountInOrder(const std::vector<E>& list) {
    // A linear search rather than a map, because the result has to keep the order of the list: A,
    // B, A gives (A, 2), (B, 1).
    std::vector<std::pair<E, int>> counted;
    for (const E value : list) {
        auto found =
            std::find_if(counted.begin(), counted.end(), [value](const auto& c) { return c.first == value; });
        if (found == counted.end()) {
            counted.emplace_back(value, 1);
        } else {
            ++found->second;
        }
    }
    return counted;
}

// The link carries the bare identifier name, which the box's press handler parses back into an
// Item or a Treasure, so both sides depend on the EnumName spelling. The sprite is named by number
// and name: identifier Wood_Box with number 4 gives link Wood_Box and sprite 4_Wood_Box.
template <typename E>
void AppendLinks(std::string& text, const std::vector<E>& list) {
    for (const auto& [value, count] : CountInOrder(list)) {
        const std::string name(EnumName(value));
        text +=
            "<link=" + name + "><sprite name=\"" + std::to_string(ToInt(value)) + "_" + name + "\"></link> ";
        if (count >= 2) text += "X" + std::to_string(count) + " ";
    }
}

engine::Node& AddLock(engine::Node& parent, engine::Button& button) {
    // A cover over the button that takes the presses meant for it: the button's own colour dimmed,
    // opaque so that the caption below does not show through, and the caption again beside a lock
    // so the player reads which difficulty is still closed.
    auto& cover = parent.AddChild<engine::Button>(button.Name() + "Lock");
    // The rectangle is copied as it stands, so the cover must share the button's parent and be
    // made after the button has been placed. Moving the button later does not move its cover.
    cover.SetRect(button.Rect());
    cover.SetRoundedFill(button.Rect().sizeDelta.y * 0.5f);
    // Seven tenths of the way from the button's colour to the lock shade, so a Danger button and a
    // Primary one still differ when locked.
    const engine::Color dimmed = engine::Lerp(button.GetColor(), kLockShade, 0.7f);
    cover.SetColor(dimmed);
    cover.SetOutline(UiTheme::kPanelEdge, 5.0f);
    const engine::Label* caption = button.FindInTree<engine::Label>();
    engine::Label& text = UiTheme::AddText(cover, RectTransform::Stretched(12, 0, 12, 6),
                                           "🔒 " + (caption ? caption->Text() : ""), UiTheme::kButtonTextSize,
                                           engine::ReadableOn(kLockText, dimmed), true);
    text.Style().wrap = false;
    // The label lets presses through to the cover, which has no listener, so a press on a locked
    // difficulty ends there.
    text.SetRaycastTarget(false);
    return cover;
}

}  // namespace

// Builds the empty box once; Setting fills it each time the popup opens. The press handlers
// capture only the box and read job_ and selectAct_ when pressed, so they never need to be
// attached again.
SelectJobBox::SelectJobBox(std::string name) : Image(std::move(name)) {
    SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0.0f, 0.0f}, kSize));
    SetRoundedFill(30.0f);
    SetColor(UiTheme::kRow);
    // Two frames with a fully transparent fill, of which SelectJob shows one at a time. The insets
    // of -8 make the selection frame stand out 8 units past the box on each side.
    SelectObj = &AddChild<engine::Image>("SelectObj");
    SelectObj->SetRect(RectTransform::Stretched(-8, -8, -8, -8));
    static_cast<engine::Image*>(SelectObj)->SetRoundedFill(36.0f);
    static_cast<engine::Image*>(SelectObj)->SetColor(engine::Color{0, 0, 0, 0});
    static_cast<engine::Image*>(SelectObj)->SetOutline(UiTheme::kPrimary, 10.0f);
    SelectObj->SetRaycastTarget(false);
    IdleObj = &AddChild<engine::Image>("IdleObj");
    IdleObj->SetRect(RectTransform::Stretched());
    static_cast<engine::Image*>(IdleObj)->SetRoundedFill(30.0f);
    static_cast<engine::Image*>(IdleObj)->SetColor(engine::Color{0, 0, 0, 0});
    static_cast<engine::Image*>(IdleObj)->SetOutline(UiTheme::kPanelEdge, 4.0f);
    IdleObj->SetRaycastTarget(false);

    trigger = &AddChild<engine::PressTrigger>("trigger");
    trigger->SetRect(RectTransform::Stretched());
    trigger->onDown = [this](const engine::PointerEvent&) {
        // Empty until Setting has run, so a box whose job was not found in the catalogue ignores
        // presses.
        if (selectAct_) selectAct_(job_);
    };
    image = &AddChild<engine::Image>("image");
    image->SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -30.0f}, {170.0f, 170.0f}));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    NameText = &UiTheme::AddText(*this, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -215.0f}, {280.0f, 60.0f}),
                                 "", 42.0f, UiTheme::kText, true);
    NameText->SetRaycastTarget(false);
    // The start content takes its presses for its links (the box is chosen by a press elsewhere).
    auto& description = AddChild<engine::PressTrigger>("Description");
    // The top inset of 290 starts the text below the name, which ends at 215 + 60 = 275.
    description.SetRect(RectTransform::Stretched(16, 20, 16, 290));
    description.onDown = [this](const engine::PointerEvent& press) {
        // A press on the start content selects the job as well, whether or not it hits a link.
        // This area has its own trigger, so it has to make the call itself.
        if (selectAct_) selectAct_(job_);
        const std::optional<std::string> link = DescriptionText->LinkAt(press.screen);
        if (!link) return;
        // Items are tried before treasures, so a name found in both enumerations would open as an
        // item.
        if (const std::optional<Item> item = ParseEnum<Item>(*link)) {
            New_ItemInfo = OpenItemInfo(InfoSubject::Of(*item), press.screen);
        } else if (const std::optional<Treasure> treasure = ParseEnum<Treasure>(*link)) {
            New_ItemInfo = OpenItemInfo(InfoSubject::Of(*treasure), press.screen);
        }
    };
    DescriptionText = &UiTheme::AddText(description, RectTransform::Stretched(), "", 34.0f);
    DescriptionText->Style().align = engine::TextAlign::Left;
    DescriptionText->Style().verticalAlign = engine::TextVerticalAlign::Top;
    DescriptionText->Style().lineSpacing = 1.2f;
    // The start items are what the player presses to read: pictures well above the text's size.
    DescriptionText->Style().spriteScale = kStartPictureScale;
}

std::string SelectJobBox::StartContentText(const JobData& job) {
    std::string text = "시작 아이템\n";
    AppendLinks(text, job.StartItems);
    // The item heading is written even for an empty list, the treasure heading only when there is
    // something under it. Its leading line break ends the row of item pictures, after which
    // AppendLinks leaves just a space.
    if (!job.StartTreasures.empty()) {
        text += "\n시작 유물\n";
        AppendLinks(text, job.StartTreasures);
    }
    return text;
}

// Refills the box for a new opening. The panel pointer from the previous opening is dropped, and
// job_ is set first because the level shown beside the name is looked up with it.
void SelectJobBox::Setting(const JobData& _jobData, std::function<void(Job)> _selectAct) {
    New_ItemInfo = nullptr;
    job_ = _jobData.job;
    NameText->SetText(_jobData.Name + " Lv." +
                      std::to_string(StageGameManager::AccessPlayerData().GetLevel(job_)));
    image->SetSprite(_jobData.Image.IsNone() ? "" : _jobData.Image.text);
    selectAct_ = std::move(_selectAct);
    DescriptionText->SetText(StartContentText(_jobData));
}

SelectJobPopup::SelectJobPopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {1020.0f, 1180.0f});
    UiTheme::AddTitle(panel, "직업 선택");
    const Job jobs[] = {Job::Adventurer, Job::Priest, Job::Magician};
    for (int i = 0; i < 3; ++i) {
        auto& box = panel.AddChild<SelectJobBox>("JobBox_" + std::string(EnumName(jobs[i])));
        // The box pins itself to its parent's centre when built; here it is hung from the panel's
        // top edge instead, keeping its size.
        box.Rect().anchorMin = box.Rect().anchorMax = box.Rect().pivot = {0.5f, 1.0f};
        // Centres at -325, 0 and 325: boxes 300 wide leave gaps of 25, and the outer ones end at
        // 475, inside the panel's half width of 510.
        box.Rect().anchoredPosition = {static_cast<float>(i - 1) * 325.0f, -120.0f};
        JobBoxes[jobs[i]] = &box;
    }
    // The boxes end at 120 + 640 = 760 below the panel's top, so the buttons start 20 units under
    // them, in the same three columns.
    const float buttonTop = -780.0f;
    engine::Button& easy =
        UiTheme::AddButton(panel, RectTransform::Pinned({0.5f, 1.0f}, {-325.0f, buttonTop}, {290.0f, 120.0f}),
                           DifficultyName(StageDifficulty::Easy), UiTheme::ButtonKind::Primary, "EasyButton");
    easy.onClick.AddListener([this] { EasyBtn(); });
    engine::Button& normal = UiTheme::AddButton(
        panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, buttonTop}, {290.0f, 120.0f}),
        DifficultyName(StageDifficulty::Normal), UiTheme::ButtonKind::Primary, "NormalButton");
    normal.onClick.AddListener([this] { NormalBtn(); });
    engine::Button& hard =
        UiTheme::AddButton(panel, RectTransform::Pinned({0.5f, 1.0f}, {325.0f, buttonTop}, {290.0f, 120.0f}),
                           DifficultyName(StageDifficulty::Hard), UiTheme::ButtonKind::Danger, "HardButton");
    hard.onClick.AddListener([this] { HardBtn(); });
    LockNormalObj = &AddLock(panel, normal);
    LockHardObj = &AddLock(panel, hard);
    UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 175.0f}, {940.0f, 90.0f}),
                     "그 직업으로 앞 난이도를 클리어하면 다음 난이도가 열려요", UiTheme::kSmallSize,
                     UiTheme::kSubtleText);
    engine::Button& back = UiTheme::AddRowButton(panel, -1, "돌아가기", UiTheme::ButtonKind::Secondary);
    back.onClick.AddListener([this] { PopupBase::Close(); });

    // Worded when shown, from the installed balance (the number of instalments is the authors').
    NormalTuto = &AddChild<YesNoPopup>("NormalTuto", "노말 난이도", "", "확인", "닫기");
    HardTuto = &AddChild<YesNoPopup>("HardTuto", "하드 난이도", "", "확인", "닫기");
}

// Job data and levels are read again at each opening, so progress made since the last one shows up
// here.
void SelectJobPopup::Open() {
    NowChoiceJob = StageGameManager::AccessGameData().LastJob;
    const auto& jobs = StageGameManager::JobDatas();
    for (auto& [job, box] : JobBoxes) {
        const auto found = jobs.find(job);
        // A job missing from the catalogue is passed over, and its box keeps whatever it held
        // before.
        if (found != jobs.end()) box->Setting(found->second, [this](Job chosen) { SelectJob(chosen); });
    }
    PopupBase::Open();
    // Comes after the popup itself is open, because SelectJob may open a guide that belongs on top
    // of it.
    SelectJob(NowChoiceJob);
}

// Makes the job the current choice and brings everything that depends on it up to date. It runs
// for the preselected job as well as for each press, so it must give the right result whatever was
// selected before.
void SelectJobPopup::SelectJob(Job _job) {
    for (auto& [job, box] : JobBoxes) {
        box->SelectObj->SetActive(job == _job);
        box->IdleObj->SetActive(job != _job);
        box->SetColor(job == _job ? engine::Color::Hex(0xFFE9A8) : UiTheme::kRow);
        box->SetOutline(job == _job ? engine::Color::Hex(0xC98A00) : UiTheme::kPanelEdge,
                        job == _job ? 10.0f : 3.0f);
    }
    NowChoiceJob = _job;
    // Both locks go back on first, since the flags belong to the chosen job: going from a job with
    // Hard open to a new one must not leave Hard open.
    LockNormalObj->SetActive(true);
    LockHardObj->SetActive(true);
    PlayerData& profile = StageGameManager::AccessPlayerData();
    // Makes the confirm callback for a guide. It keeps a reference to the flag inside the player's
    // profile, so the profile must stay where it is until the guide is answered. Saving at once
    // keeps the guide from returning after a restart.
    const auto guideSeen = [](bool& flag) {
        return [&flag] {
            flag = true;
            DataManager::SaveLocalPlayerData();
        };
    };
    if (profile.Get_StageClearFlag(_job, StageDifficulty::Easy)) {
        LockNormalObj->SetActive(false);
        // The flag belongs to the player, not to the job: once confirmed with one job, the guide
        // stays away for the others too.
        if (!profile.NormalTutoFlag) {
            // Its confirm button dismisses it for good; closed any other way it comes back.
            NormalTuto->MessageText->SetText(GuideText(StageDifficulty::Normal));
            NormalTuto->Open(guideSeen(profile.NormalTutoFlag));
            // Leaving here keeps the two guides from opening together; Hard is looked at by a
            // later call, once the Normal guide has been confirmed.
            return;
        }
    }
    if (profile.Get_StageClearFlag(_job, StageDifficulty::Normal)) {
        LockHardObj->SetActive(false);
        if (!profile.HardTutoFlag) {
            HardTuto->MessageText->SetText(GuideText(StageDifficulty::Hard));
            HardTuto->Open(guideSeen(profile.HardTutoFlag));
        }
    }
}

const char* SelectJobPopup::DifficultyName(StageDifficulty difficulty) {
    switch (difficulty) {
        case StageDifficulty::Easy:
            return "이지";
        case StageDifficulty::Normal:
            return "노말";
        case StageDifficulty::Hard:
            return "하드";
    }
    // Reached only by a value outside the three named ones.
    return "";
}

// Any difficulty other than Hard gets the Normal text. The instalment count follows the balance
// data, but the experience factors 1.5 and 1.25 are written into the sentences and must be edited
// here if the rule changes.
std::string SelectJobPopup::GuideText(StageDifficulty difficulty) {
    const std::string instalments =
        std::to_string(BalanceManager::Instance().BalanceData.GetStageCount(difficulty));
    // Short lines, each within the message's width, so none breaks into an orphaned word.
    if (difficulty == StageDifficulty::Hard) {
        return "하드 난이도가 열렸습니다!\n빈 칸이 하나 섞이고\n빚은 가장 크며 지급은 " + instalments +
               "번이지만\n경험치를 1.5배 얻습니다.";
    }
    return "노말 난이도가 열렸습니다!\n빚은 더 크고 지급은 " + instalments +
           "번이지만\n경험치를 1.25배 얻습니다.";
}

void SelectJobPopup::StartRun(StageDifficulty difficulty) {
    StageGameData& run = StageGameManager::AccessGameData();
    // A run that was waiting is given up only now: backing out of the choice keeps it.
    run.Reset();
    // Written after Reset, so that it cannot wipe them. The job comes from the popup's own
    // NowChoiceJob, which does not depend on the run's state.
    run.NowJob = NowChoiceJob;
    run.NowStageDifficulty = difficulty;
    // Read by the next Open to preselect the same job.
    run.LastJob = NowChoiceJob;
    PopupBase::Close();
    // Last, so the loaded scene finds the run state complete and the popup closed.
    if (LoadMainScene) LoadMainScene();
}
