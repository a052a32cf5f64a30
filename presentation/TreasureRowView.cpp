/*
 * Builds the treasure row's nodes once in the constructor, then copies visibility and page text
 * from TreasureSlotManager each time ArrangeChildren runs. The arrows go the other way: they only
 * call MovePage, and the new page shows at the next arrangement. cells_ follows the order of the
 * manager's Slots, so one index means the same cell in both.
 */
#include "presentation/TreasureRowView.h"

#include "presentation/SceneStyle.h"
#include "slot/TreasureSlotManager.h"

namespace {

constexpr float kRowY = -560.0f;  // where the rules put the cells, below the reels
constexpr float kArrowX = 440.0f;

// A radius of 46 is half the 92 side, which makes the arrow round.
engine::Button& AddArrow(engine::Node& parent, const char* name, const char* glyph, float x) {
    auto& button = parent.AddChild<engine::Button>(name);
    button.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {x, kRowY}, {92, 92}));
    button.SetRoundedFill(46);
    button.SetColor(palette::kPanelEdge);
    button.SetOutline(palette::kGold, 4);
    AddLabel(button, "Label", glyph, 40, palette::kGold, engine::FontWeight::Bold);
    return button;
}

}  // namespace

TreasureRowView::TreasureRowView(TreasureSlotManager& manager, std::string name)
    : engine::Node(std::move(name)), manager_(manager) {
    // Zero-sized and centred, like row_ and page_ below, so offsets such as kRowY all count from
    // one centre point.
    SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {0, 0}));
    row_ = &AddChild<engine::Node>("SlotObj");
    row_->SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {0, 0}));
    auto& tray =
        AddPanel(*row_, "Tray", engine::RectTransform::Pinned({0.5f, 0.5f}, {0, kRowY}, {760, 136}), 40);
    tray.SetOutline(palette::kGoldDeep, 4);
    // Dim places for the cells a page holds, so the row reads as a tray to fill.
    for (const TreasureSlot& cell : manager_.Slots) {
        auto& place = row_->AddChild<engine::Image>("Place");
        place.SetRect(
            engine::RectTransform::Pinned({0.5f, 0.5f}, {cell.Position.x, cell.Position.y},
                                          {TreasureSlotView::kCellSize, TreasureSlotView::kCellSize}));
        place.SetRoundedFill(24);
        place.SetColor(engine::Color::Hex(0x352A53));  // faint cream over the tray, opaque
    }
    // The views come after all the places, so a filled cell covers its dim place. Each view keeps
    // a reference to its slot, so the manager's Slots must outlive this row.
    for (TreasureSlot& cell : manager_.Slots) cells_.push_back(&row_->AddChild<TreasureSlotView>(cell));

    page_ = &AddChild<engine::Node>("PageObj");
    page_->SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {0, 0}));
    prev_ = &AddArrow(*page_, "PrevPage", "◀", -kArrowX);
    next_ = &AddArrow(*page_, "NextPage", "▶", kArrowX);
    prev_->onClick.AddListener([this] { manager_.MovePage(-1); });
    next_->onClick.AddListener([this] { manager_.MovePage(1); });
    pageText_ = &AddLabel(*page_, "NowPageText", "", 30, palette::kTextLight, engine::FontWeight::Bold);
    pageText_->SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, kRowY - 92}, {200, 44}));
}

// maxPage is the index of the last page, not a page count: page 0 with maxPage 1 gives "1 / 2".
std::string TreasureRowView::PageLabel(int32_t page, int32_t maxPage) {
    return std::to_string(page + 1) + " / " + std::to_string(maxPage + 1);
}

void TreasureRowView::ArrangeChildren() {
    row_->SetActive(manager_.SlotObj.active);
    page_->SetActive(manager_.PageObj.active);
    // The rules count pages from 0 ("0"); a player reads "page 1 of 2".
    std::string page = PageLabel(manager_.NowPage, manager_.GetMaxPage());
    if (pageText_->Text() != page) pageText_->SetText(std::move(page));
    // Relies on Slots keeping the size it had in the constructor, where one view was made per
    // slot.
    for (size_t i = 0; i < cells_.size(); ++i) cells_[i]->SetActive(manager_.Slots[i].active);
}
