/*
 * Stacks a fixed set of quest boxes in a panel and deals the profile's quests out to them on each
 * opening. The boxes are made once in the constructor and reused; Open() refreshes them before the
 * base class shows the popup, so old contents are not seen.
 */
#include "presentation/QuestPopup.h"

#include "presentation/UiTheme.h"

using engine::RectTransform;

namespace {

constexpr float kFirstBoxTop = 140.0f;
constexpr float kBoxGap = 30.0f;

}  // namespace

QuestPopup::QuestPopup(std::string name, PlayerQuestData& quests, const engine::InputState& input)
    : PopupBase(std::move(name)), quests_(quests) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {1000.0f, 1290.0f});
    UiTheme::AddTitle(panel, "일일 퀘스트");
    closeButton_ = &UiTheme::AddCloseButton(panel);
    closeButton_->onClick.AddListener([this] { Close(); });
    for (int i = 0; i < PlayerQuestData::LimitQuest; ++i) {
        auto& box = panel.AddChild<QuestBox>("QuestBox_" + std::to_string(i), quests_, input);
        // Each box lies 300 + 30 = 330 below the one before: box 0 at -140, box 1 at -470.
        box.Rect().anchoredPosition = {0.0f,
                                       -kFirstBoxTop - static_cast<float>(i) * (QuestBox::kSize.y + kBoxGap)};
        Boxes.push_back(&box);
    }
    UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 45.0f}, {900.0f, 50.0f}),
                     "매일 새 퀘스트가 채워지고, 퀘스트마다 하루 한 번 교체할 수 있어요",
                     UiTheme::kSmallSize - 4.0f, UiTheme::kSubtleText)
        .SetRaycastTarget(false);
}

void QuestPopup::Open() {
    // Goes by the boxes, not the list, so places left over are set to wait and quests beyond the
    // last box are not shown.
    for (size_t i = 0; i < Boxes.size(); ++i) {
        if (i < quests_.Quests.size()) {
            Boxes[i]->Setting(quests_.Quests[i]);
        } else {
            Boxes[i]->Setting(std::nullopt);
        }
    }
    PopupBase::Open();
}
