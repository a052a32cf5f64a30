/*
 * Builds a titled panel with a scrolling grid and lets subclasses fill it section by section. A
 * fill runs BeginCells, AddSection for each section, then EndCells, with used_ as the shared index
 * of the next free cell. Cells are made on demand and stay in Boxes, so later fills reuse them.
 */
#include "presentation/InvenGridPopup.h"

#include "presentation/UiTheme.h"

using engine::RectTransform;

namespace {

constexpr float kPanelWidth = 1000.0f;

}  // namespace

InvenGridPopup::InvenGridPopup(std::string name, std::string title, float listHeight,
                               std::function<InvenCell&(engine::GridLayout&)> MakeBox, float headerRoom)
    : PopupBase(std::move(name)), makeBox_(std::move(MakeBox)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    const float panelHeight = kTitleRoom + headerRoom + listHeight + 200.0f;
    panel_ = &UiTheme::AddPanel(*this, {kPanelWidth, panelHeight});
    UiTheme::AddTitle(*panel_, std::move(title));
    close_ = &UiTheme::AddCloseButton(*panel_);
    close_->onClick.AddListener([this] { Close(); });

    list_ = &panel_->AddChild<engine::ScrollList>("List");
    list_->SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0, -kTitleRoom - headerRoom - 10},
                                         {kColumns * InvenCell::kSize.x, listHeight}));
    list_->Rect().pivot = {0.5f, 1.0f};
    engine::GridLayout& grid = list_->Content();
    grid.cellSize = InvenCell::kSize;
    grid.columns = kColumns;
    grid.padding.top = 8;
    grid.padding.bottom = 8;
    Content = std::make_unique<SettingScrollContent>(grid);
}

int InvenGridPopup::GetFitCount(int _count) {
    if (_count <= 0) return 0;
    // Integer division after adding nine rounds up: 11 gives 20 / 10 * 10 = 20, while 10 stays 10.
    return (_count + kSectionCells - 1) / kSectionCells * kSectionCells;
}

InvenCell& InvenGridPopup::Cell(int index) {
    while (int(Boxes.size()) <= index) Boxes.push_back(&makeBox_(list_->Content()));
    return *Boxes[size_t(index)];
}

void InvenGridPopup::AddSection(std::string title, int entries,
                                const std::function<void(InvenCell&, int)>& fill) {
    Cell(used_++).SettingTitle(std::move(title));
    for (int i = 0; i < entries; ++i) fill(Cell(used_++), i);
    // used_ has passed the title and the entries, so the subtraction leads back to the section's
    // first cell. With 12 entries from cell 0, used_ is 13 and end is 20, which leaves seven empty
    // cells.
    const int end = used_ - entries - 1 + GetFitCount(entries + 1);
    while (used_ < end) Cell(used_++).SettingEmpty();
}

void InvenGridPopup::EndCells() {
    for (size_t i = size_t(used_); i < Boxes.size(); ++i) {
        Boxes[i]->SettingEmpty();
        Boxes[i]->SetActive(false);
    }
    Content->Setting(used_);
    list_->SetScrollOffset(0.0f);
}
