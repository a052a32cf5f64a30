#include "presentation/ResultQuestPopup.h"

#include <algorithm>

#include "controller/StageGameManager.h"
#include "presentation/UiTheme.h"
#include "progression/QuestManager.h"

using engine::RectTransform;

namespace {

constexpr float kFillWidth = 600.0f;

}  // namespace

ResultQuestBox::ResultQuestBox(std::string name) : Image(std::move(name)) {
    SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, kSize));
    SetRoundedFill(24.0f);
    SetColor(UiTheme::kRow);
    NameText = &UiTheme::AddText(*this, RectTransform::Pinned({0.0f, 1.0f}, {30.0f, -30.0f}, {560.0f, 56.0f}),
                                 "", 44.0f, UiTheme::kText, true);
    NameText->Style().align = engine::TextAlign::Left;
    PlusEXPText =
        &UiTheme::AddText(*this, RectTransform::Pinned({1.0f, 1.0f}, {-30.0f, -30.0f}, {260.0f, 56.0f}), "",
                          38.0f, UiTheme::kDangerDeep, true);
    DescriptionText =
        &UiTheme::AddText(*this, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -95.0f}, {840.0f, 90.0f}), "",
                          34.0f, UiTheme::kText);
    DescriptionText->Style().align = engine::TextAlign::Left;
    engine::Image& track = AddChild<engine::Image>("ProgressTrack");
    track.SetRect(RectTransform::Pinned({0.0f, 0.0f}, {30.0f, 35.0f}, {kFillWidth, 30.0f}));
    track.SetRoundedFill(15.0f);
    track.SetColor(UiTheme::kToggleOff);
    Progress_Fill = &track.AddChild<engine::Image>("Progress_Fill");
    Progress_Fill->SetRoundedFill(15.0f);
    Progress_Fill->SetColor(UiTheme::kToggleOn);
    ProgressText =
        &UiTheme::AddText(*this, RectTransform::Pinned({1.0f, 0.0f}, {-30.0f, 25.0f}, {220.0f, 50.0f}), "",
                          38.0f, UiTheme::kText, true);
}

void ResultQuestBox::ShowProgress(int32_t count, int32_t target) {
    const float fraction =
        target > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f;
    Progress_Fill->SetRect(RectTransform::Pinned({0.0f, 0.5f}, {0.0f, 0.0f}, {kFillWidth * fraction, 30.0f}));
    Progress_Fill->SetActive(fraction > 0.0f);
    ProgressText->SetText(std::to_string(count) + "/" + std::to_string(target));
}

void ResultQuestBox::Setting(const Player_Quest& _Player_Quest, int32_t shownCount) {
    PlayerQuest = _Player_Quest;
    const QuestData& record = QuestManager::Instance().GetQuestData(_Player_Quest.quest);
    NameText->SetText(record.Name);
    DescriptionText->SetText(StageGameManager::CombineDescription(record.Description, true));
    PlusEXPText->SetText("보상 " + std::to_string(record.PlusEXP) + "exp");
    ShowProgress(shownCount, record.Target());
    SetActive(true);
}

engine::Task ResultQuestBox::SettingAsync(int32_t before, int32_t after) {
    const int32_t target = QuestManager::Instance().GetQuestData(PlayerQuest.quest).Target();
    for (int32_t shown = before + 1; shown <= after; ++shown) {
        ShowProgress(shown, target);
        co_await engine::Wait(TextScrollTime);
    }
}

ResultQuestPopup::ResultQuestPopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    auto& press = AddChild<engine::PressTrigger>("Press");
    press.SetRect(RectTransform::Stretched());
    press.onDown = [this](const engine::PointerEvent&) { pressed_ = true; };
    engine::Image& panel = UiTheme::AddPanel(*this, {1000.0f, 1120.0f});
    UiTheme::AddTitle(panel, "퀘스트 진행");
    for (int i = 0; i < PlayerQuestData::LimitQuest; ++i) {
        auto& box = panel.AddChild<ResultQuestBox>("ResultQuestBox_" + std::to_string(i));
        box.Rect().anchoredPosition = {0.0f,
                                       -130.0f - static_cast<float>(i) * (ResultQuestBox::kSize.y + 30.0f)};
        box.SetRaycastTarget(false);
        Boxes.push_back(&box);
    }
    UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 60.0f}, {800.0f, 50.0f}),
                     "화면을 눌러 계속", UiTheme::kSmallSize, UiTheme::kSubtleText)
        .SetRaycastTarget(false);
}

engine::Task ResultQuestPopup::Open(const Player_Log_Data& log) {
    PlayerQuestData& quests = StageGameManager::AccessPlayerData().PlayerQuestData;
    // The run's progress is stored at once; the boxes show it rising from where it stood.
    advanced_ = quests.AdvanceQuests(log);
    for (ResultQuestBox* box : Boxes) box->SetActive(false);
    if (advanced_.empty()) co_return;
    PopupBase::Open();
    for (size_t j = 0; j < Boxes.size(); ++j) {
        co_await engine::Wait(0.5f);
        if (j < advanced_.size()) {
            Player_Quest shown;
            shown.quest = advanced_[j].quest;
            shown.Count = advanced_[j].before;
            Boxes[j]->Setting(shown, advanced_[j].before);
        } else {
            Boxes[j]->SetActive(false);
        }
    }
    for (size_t j = 0; j < advanced_.size() && j < Boxes.size(); ++j) {
        co_await Boxes[j]->SettingAsync(advanced_[j].before, advanced_[j].after);
    }
    pressed_ = false;
    while (!pressed_) co_await engine::NextFixedStep();
    PopupBase::Close();
}
