/*
 * Plays back the quest progress of a finished run. Open hands the run's log to the profile's quest
 * data, keeps the returned before and after counts in advanced_, and replays them through the
 * boxes: Setting fills a box with the old count, then SettingAsync raises it to the new one. The
 * coroutine and the press trigger share only pressed_, which the trigger sets and the coroutine
 * polls. The caller awaits Open, so the results go on only once it ends.
 */
#include "presentation/ResultQuestPopup.h"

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
    engine::Node& description = AddChild<engine::Node>("Description");
    description.SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -95.0f}, {840.0f, 110.0f}));
    // The face creates the widgets, and the public pointers below are aliases to them, so Show and
    // ShowProgress change what those pointers reach.
    face_ = QuestFace::Build(*this, description, kFillWidth,
                             RectTransform::Pinned({1.0f, 0.0f}, {-30.0f, 25.0f}, {220.0f, 50.0f}));
    NameText = face_.NameText;
    DescriptionText = face_.DescriptionText;
    PlusEXPText = face_.PlusEXPText;
    ProgressText = face_.ProgressText;
    Progress_Fill = face_.Progress_Fill;
}

// Keeps the quest in PlayerQuest because SettingAsync looks up its target there; call this before
// starting the count-up.
void ResultQuestBox::Setting(const Player_Quest& _Player_Quest, int32_t shownCount) {
    PlayerQuest = _Player_Quest;
    face_.Show(QuestManager::Instance().GetQuestData(_Player_Quest.quest), shownCount);
    SetActive(true);
}

engine::Task ResultQuestBox::SettingAsync(int32_t before, int32_t after) {
    const int32_t target = QuestManager::Instance().GetQuestData(PlayerQuest.quest).Target();
    // Before 2 and after 5 shows 3, 4 and 5 with a wait after each, 0.15 seconds in all. When
    // after is not above before, the loop is skipped and the shown count stays.
    for (int32_t shown = before + 1; shown <= after; ++shown) {
        face_.ShowProgress(shown, target);
        co_await engine::Wait(TextScrollTime);
    }
}

ResultQuestPopup::ResultQuestPopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {1000.0f, 1160.0f});
    UiTheme::AddTitle(panel, "퀘스트 진행");
    for (int i = 0; i < PlayerQuestData::LimitQuest; ++i) {
        auto& box = panel.AddChild<ResultQuestBox>("ResultQuestBox_" + std::to_string(i));
        // Each box sits its own height plus a 30 gap below the last: box 0 at -130, box 1 at -430.
        box.Rect().anchoredPosition = {0.0f,
                                       -130.0f - static_cast<float>(i) * (ResultQuestBox::kSize.y + 30.0f)};
        box.SetRaycastTarget(false);
        Boxes.push_back(&box);
    }
    UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 60.0f}, {800.0f, 50.0f}),
                     "화면을 눌러 계속", UiTheme::kSmallSize, UiTheme::kSubtleText)
        .SetRaycastTarget(false);
    // Last, over the panel: "press the screen" means anywhere, the panel included (under it, a
    // press on the panel would never reach the trigger and the results would wait for ever).
    auto& press = AddChild<engine::PressTrigger>("Press");
    press.SetRect(RectTransform::Stretched());
    press.onDown = [this](const engine::PointerEvent&) { pressed_ = true; };
}

engine::Task ResultQuestPopup::Open(const Player_Log_Data& log) {
    PlayerQuestData& quests = StageGameManager::AccessPlayerData().PlayerQuestData;
    // The run's progress is stored at once; the boxes show it rising from where it stood.
    advanced_ = quests.AdvanceQuests(log);
    // Boxes still showing from an earlier opening are hidden first, so that each one appears in
    // its turn.
    for (ResultQuestBox* box : Boxes) box->SetActive(false);
    // Leaves before PopupBase::Open, so a run that moved no quest neither shows the popup nor
    // waits for a press.
    if (advanced_.empty()) co_return;
    PopupBase::Open();
    for (size_t j = 0; j < Boxes.size(); ++j) {
        // The wait comes before every box, including those left without a quest, so the reveal
        // lasts equally long however many quests advanced.
        co_await engine::Wait(0.5f);
        if (j < advanced_.size()) {
            // The stored quest already holds the new count, so a temporary record carries the old
            // one to the box.
            Player_Quest shown;
            shown.quest = advanced_[j].quest;
            shown.Count = advanced_[j].before;
            Boxes[j]->Setting(shown, advanced_[j].before);
        } else {
            Boxes[j]->SetActive(false);
        }
    }
    // Awaiting each box in turn makes the counts rise one after another, not together.
    for (size_t j = 0; j < advanced_.size() && j < Boxes.size(); ++j) {
        co_await Boxes[j]->SettingAsync(advanced_[j].before, advanced_[j].after);
    }
    // Cleared only now, so a press made during the reveal or the count-up does not close the
    // popup.
    pressed_ = false;
    while (!pressed_) co_await engine::NextFixedStep();
    // The base version is named because this class's own Close does nothing.
    PopupBase::Close();
}
