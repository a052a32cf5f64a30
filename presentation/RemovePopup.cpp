/*
 * Lets the player mark owned copies on a grid and then removes the marked ones together. Marks
 * live in the cells as ClickCount; a press changes them through Mark() and raises UpdateFlag, and
 * the next Update() sums them into UseRemoveCount and rewrites the tokens left. No token is spent
 * while marking: RemoveBtn() hands the marks to ItemRemoval, and Fill() then rebuilds the list
 * with no marks.
 */
#include "presentation/RemovePopup.h"

#include "controller/StageGameManager.h"
#include "economy/ItemRemoval.h"
#include "presentation/SceneStyle.h"
#include "presentation/UiTheme.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"

using engine::RectTransform;

namespace {

constexpr float kListHeight = 1140.0f;

}  // namespace

RemoveInvenBox::RemoveInvenBox(std::string name) : InvenBox(std::move(name)) {
    engine::Image& badge = AddChild<engine::Image>("ClickObj");
    badge.SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0, -4}, {128, 52}));
    badge.SetRoundedFill(26);
    badge.SetColor(UiTheme::kPanelEdge);  // dark, so the token's red cross reads on it
    badge.SetOutline(palette::kGold, 4);
    // Presses on the badge must reach the cell below it, which is what adds or clears marks.
    badge.SetRaycastTarget(false);
    ClickObj = &badge;
    ClickCountText = &AddLabel(badge, "ClickCountText", "", 32, palette::kCream, engine::FontWeight::Bold);
    ClickCountText->Style().wrap = false;
    badge.SetActive(false);
}

RemovePopup::RemovePopup(StageGameManager& game, std::string name)
    : InvenGridPopup(std::move(name), "제거", kListHeight,
                     [](engine::GridLayout& grid) -> InvenBox& { return grid.AddChild<RemoveInvenBox>(); }),
      game_(game) {
    engine::Image& panel = Panel();
    RemoveCountText = &UiTheme::AddText(panel, RectTransform::Pinned({0.0f, 0.0f}, {60, 60}, {380, 120}), "",
                                        UiTheme::kBodySize, UiTheme::kText, true);
    RemoveCountText->Rect().pivot = {0.0f, 0.0f};
    RemoveCountText->Style().align = engine::TextAlign::Left;
    RemoveCountText->Style().wrap = false;
    removeButton_ = &UiTheme::AddButton(panel, RectTransform::Pinned({1.0f, 0.0f}, {-60, 56}, {400, 128}),
                                        "RemoveButton", UiTheme::ButtonKind::Danger);
    removeButton_->Rect().pivot = {1.0f, 0.0f};
    // The button was created with "RemoveButton" as its text, so the word the player sees is put
    // on its label afterwards.
    if (engine::Label* caption = removeButton_->FindInTree<engine::Label>()) caption->SetText("제거");
    removeButton_->onClick.AddListener([this] { RemoveBtn(); });
}

void RemovePopup::Open() {
    if (game_.SlotMachine.GetNowSpinFlag()) return;
    Fill();
    PopupBase::Open();
}

int RemovePopup::GetLastRemoveCount() const {
    // With 5 tokens and 2 marks this gives 3. UseRemoveCount changes only in Fill() and Recount(),
    // so a fresh mark counts from the next Update().
    return StageGameManager::AccessGameData().Remove_Item - UseRemoveCount;
}

void RemovePopup::Fill() {
    HaveItemCount =
        GroupItems(StageGameManager::AccessGameData().HaveItems, StageGameManager::AccessGameData());
    BeginCells();
    AddSection("아이템", int(HaveItemCount.size()), [this](InvenCell& cell, int i) {
        auto& box = static_cast<RemoveInvenBox&>(cell);
        box.SettingItem(HaveItemCount[size_t(i)].first, HaveItemCount[size_t(i)].second);
        // Mark() needs the number of copies owned as its upper bound.
        box.Count = HaveItemCount[size_t(i)].second;
        box.onPress = [this](InvenBox& pressed) { Mark(static_cast<RemoveInvenBox&>(pressed)); };
    });
    EndCells();
    // Titles and empty cells carry no marks.
    for (InvenCell* cell : Boxes) {
        auto& box = static_cast<RemoveInvenBox&>(*cell);
        box.ClickCount = 0;
        box.ClickObj->SetActive(false);
        if (!box.ItemData) box.Count = 0;
    }
    // The cells were just cleared, so the sum is known to be 0 and no recount is pending.
    UseRemoveCount = 0;
    UpdateFlag = false;
}

void RemovePopup::Mark(RemoveInvenBox& box) {
    if (!box.ItemData || !ItemRemoval::CanMark(box.ItemData->item)) return;
    // The new count is worked out from the marks on this cell, the copies owned and the tokens not
    // yet marked.
    box.ClickCount = ItemRemoval::Mark(box.ItemData->item, box.ClickCount, box.Count, GetLastRemoveCount());
    // At 0 the old text may stay, since the badge is hidden on the next line.
    if (box.ClickCount > 0)
        box.ClickCountText->SetText(std::string(RemoveImageStr) + std::to_string(box.ClickCount));
    box.ClickObj->SetActive(box.ClickCount > 0);
    UpdateRemoveCount();
}

void RemovePopup::Recount() {
    // Summed afresh rather than adjusted, because one press can clear several marks at once. Cells
    // with 2 and 1 marks give 3.
    UseRemoveCount = 0;
    for (InvenCell* cell : Boxes) {
        const auto& box = static_cast<const RemoveInvenBox&>(*cell);
        if (box.ItemData) UseRemoveCount += box.ClickCount;
    }
    UpdateFlag = false;
}

void RemovePopup::Update(float) {
    // Recount first, so the text below shows the tokens left after the latest marks.
    if (UpdateFlag) Recount();
    std::string text = std::string(RemoveImageStr) + std::to_string(GetLastRemoveCount());
    if (RemoveCountText->Text() != text) RemoveCountText->SetText(std::move(text));
}

void RemovePopup::RemoveBtn() {
    std::vector<ItemRemoval::Marked> marks;
    for (InvenCell* cell : Boxes) {
        const auto& box = static_cast<const RemoveInvenBox&>(*cell);
        // Cells without marks are passed on too, with a count of 0.
        if (box.ItemData) marks.push_back({box.ItemData, box.ClickCount});
    }
    ItemRemoval::RemoveBtn(game_, marks);
    // The owned items and tokens may have changed, so the groups, cells and marks are built again.
    Fill();
}
