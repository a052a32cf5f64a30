#pragma once
// The treasure row under the reels: the cells of the page shown, and the page controls when the
// owned treasures need more than one page. Visibility follows the model every frame (the row
// appears with the first treasure, the controls with the seventh); the arrows turn the page
// through TreasureSlotManager::MovePage.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "presentation/TreasureSlotView.h"

#include <cstdint>
#include <string>
#include <vector>

class TreasureSlotManager;

class TreasureRowView : public engine::Node {
public:
    TreasureRowView(TreasureSlotManager& manager, std::string name = "TreasureRow");

    TreasureSlotView& Cell(size_t i) { return *cells_[i]; }
    size_t CellCount() const { return cells_.size(); }
    engine::Node& Row() { return *row_; }
    engine::Node& PageObj() { return *page_; }
    engine::Button& PrevButton() { return *prev_; }
    engine::Button& NextButton() { return *next_; }
    engine::Label& NowPageText() { return *pageText_; }

    // What the label under the arrows reads: the page shown of how many, from 1 ("1 / 2").
    static std::string PageLabel(int32_t page, int32_t maxPage);

protected:
    void ArrangeChildren() override;

private:
    TreasureSlotManager& manager_;
    engine::Node* row_ = nullptr;
    engine::Node* page_ = nullptr;
    engine::Button* prev_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Label* pageText_ = nullptr;
    std::vector<TreasureSlotView*> cells_;
};
