/*
 * Switches one box between two sibling node trees: the held quest, drawn through QuestFace, and a
 * waiting view whose text is rewritten every frame. Setting() picks between them, and QuestPopup
 * calls it on its boxes before it opens. The exchange button changes the profile's list and then
 * goes back through Setting(). A press on a description picture opens an information panel, and
 * Update() later pairs the pointer's release with that same opening.
 */
#include "presentation/QuestBox.h"

#include <algorithm>

#include "engine/ui/PressTrigger.h"
#include "presentation/ItemInfoPress.h"
#include "presentation/QuestClock.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/UiTheme.h"
#include "progression/QuestManager.h"

using engine::RectTransform;

namespace {

constexpr float kFillWidth = 440.0f;
constexpr engine::Vec2 kResetSize{200.0f, 96.0f};

}  // namespace

QuestBox::QuestBox(std::string name, PlayerQuestData& quests, const engine::InputState& input)
    : Image(std::move(name)), quests_(quests), input_(input) {
    SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, kSize));
    SetRoundedFill(24.0f);
    SetColor(UiTheme::kRow);

    ShowQuestObj = &AddChild<engine::Node>("ShowQuestObj");
    ShowQuestObj->SetRect(RectTransform::Stretched());
    engine::Node& shown = *ShowQuestObj;
    // The description takes the presses on it for its item pictures.
    auto& description = shown.AddChild<engine::PressTrigger>("Description");
    description.SetRect(RectTransform::Pinned({0.0f, 1.0f}, {30.0f, -95.0f}, {840.0f, 110.0f}));
    description.onDown = [this](const engine::PointerEvent& press) { PressDescription(press); };
    // The bar takes 440 units from x = 30, so the progress label starts at 30 + 440 + 20 = 490, 20
    // units past the bar's end.
    face_ = QuestFace::Build(
        shown, description, kFillWidth,
        RectTransform::Pinned({0.0f, 0.0f}, {30.0f + kFillWidth + 20.0f, 25.0f}, {180.0f, 50.0f}));
    face_.ProgressText->Style().align = engine::TextAlign::Left;
    NameText = face_.NameText;
    DescriptionText = face_.DescriptionText;
    PlusEXPText = face_.PlusEXPText;
    ProgressText = face_.ProgressText;
    Progress_Fill = face_.Progress_Fill;

    ResetBtn = &UiTheme::AddButton(shown, RectTransform::Pinned({1.0f, 0.0f}, {-24.0f, 18.0f}, kResetSize),
                                   "교체", UiTheme::ButtonKind::Secondary, "ResetBtn");
    ResetBtn->onClick.AddListener([this] { ResetBtn_Func(); });

    WaitNextQuestObj = &AddChild<engine::Node>("WaitNextQuestObj");
    WaitNextQuestObj->SetRect(RectTransform::Stretched());
    auto& hourglass = WaitNextQuestObj->AddChild<engine::Image>("Hourglass");
    hourglass.SetRect(RectTransform::Pinned({0.0f, 0.5f}, {60.0f, 0.0f}, {120.0f, 120.0f}));
    hourglass.SetSprite("emoji:⏳");
    hourglass.SetPreserveAspect(true);
    hourglass.SetRaycastTarget(false);
    TimeText = &UiTheme::AddText(*WaitNextQuestObj,
                                 RectTransform::Pinned({0.5f, 0.5f}, {60.0f, 0.0f}, {640.0f, 160.0f}), "",
                                 42.0f, UiTheme::kSubtleText, true);
    TimeText->Style().lineSpacing = 1.2f;
    TimeText->SetRaycastTarget(false);

    // Needs both node trees and the button built above, since it switches them; a new box
    // therefore starts in the waiting view.
    Setting(std::nullopt);
}

void QuestBox::Setting(const std::optional<Player_Quest>& _Player_Quest) {
    // Kept as a copy, so a later change in the profile's list, such as a new Count, appears only
    // after another Setting().
    PlayerQuest = _Player_Quest;
    if (!PlayerQuest) {
        ShowQuestObj->SetActive(false);
        WaitNextQuestObj->SetActive(true);
        ShowTime();
        ResetBtn->SetActive(false);
        return;
    }
    ShowQuestObj->SetActive(true);
    WaitNextQuestObj->SetActive(false);
    ResetBtn->SetActive(PlayerQuest->RefreshFlag);
    face_.Show(QuestManager::Instance().GetQuestData(PlayerQuest->quest), PlayerQuest->Count);
}

void QuestBox::ResetBtn_Func() {
    if (!PlayerQuest || !PlayerQuest->RefreshFlag) return;
    const Quest shown = PlayerQuest->quest;
    // Looked up by quest because the box keeps no index, and an exchange changes positions by
    // adding the new quest at the end.
    const auto held = std::find_if(quests_.Quests.begin(), quests_.Quests.end(),
                                   [shown](const Player_Quest& q) { return q.quest == shown; });
    // The box shows a quest the list no longer holds (paid or exchanged elsewhere): nothing to do.
    if (held == quests_.Quests.end()) return;
    if (!quests_.ExchangeQuest(static_cast<size_t>(held - quests_.Quests.begin()))) return;
    // The replacement is the last entry. This box shows it in the old place until
    // QuestPopup::Open() deals the list out in order again.
    Setting(quests_.Quests.back());
}

void QuestBox::ShowTime() {
    // Before the first finished run there is nothing to count down to: the quests begin with it.
    TimeText->SetText(quests_.EverDrawn()
                          ? PlayerQuestData::NextQuestTimeText(quests_.QuestTime, QuestClock::Now())
                          : std::string(kBeforeFirstRunText));
}

void QuestBox::PressDescription(const engine::PointerEvent& press) {
    const std::optional<std::string> link = DescriptionText->LinkAt(press.screen);
    if (!link) return;
    // Link text that names no item, or names Item::Null, opens nothing.
    const std::optional<Item> item = ParseEnum<Item>(*link);
    if (!item || *item == Item::Null) return;
    New_ItemInfo = OpenItemInfo(InfoSubject::Of(*item), press.screen);
    // The pointer alone cannot tell this opening from a later one of the same panel, so its number
    // is kept too. With 7 stored and 8 reported at the release, Update() leaves the panel alone.
    if (New_ItemInfo) opening_ = New_ItemInfo->Openings();
}

void QuestBox::Update(float) {
    if (!PlayerQuest) ShowTime();
    if (!New_ItemInfo || !input_.PointerWentUp()) return;
    // The pool may have handed the panel to someone else since; only our opening is let go.
    ShowItemInfo* panel = New_ItemInfo;
    // Forgotten before the check, so one release is handled once even when the panel is no longer
    // ours.
    New_ItemInfo = nullptr;
    if (panel->Openings() == opening_ && panel->UpdateFlag) panel->PointerUp();
}
