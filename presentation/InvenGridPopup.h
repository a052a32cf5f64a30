#pragma once
// What the item lists share (the run's inventory and removal lists, the title's collection): a
// panel with a title, a scrolling grid of cells (five to a row; sections of ten cells), the close
// cross, and the filling of the grid section by section. Subclasses say what a cell is and what
// goes in it; a subclass that puts something between the title and the list (tabs) asks for
// `headerRoom` there.
//
// A section is a title cell, then its entries, then empty cells up to GetFitCount(entries + 1)
// cells, so every section ends on a full ten.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "presentation/InvenBox.h"
#include "presentation/PopupBase.h"
#include "presentation/SettingScrollContent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class InvenGridPopup : public PopupBase {
public:
    static constexpr int kSectionCells = 10;
    static constexpr int kColumns = 5;
    static constexpr float kTitleRoom = 90.0f;  // under the panel's title plaque

    // Made by a subclass with a box of its kind for every cell: MakeBox(grid) -> a new cell.
    InvenGridPopup(std::string name, std::string title, float listHeight,
                   std::function<InvenCell&(engine::GridLayout&)> MakeBox, float headerRoom = 0.0f);

    std::unique_ptr<SettingScrollContent> Content;
    std::vector<InvenCell*> Boxes;  // every cell made so far, of the subclass's kind; the shown ones first

    // `_count` rounded up to a multiple of ten.
    static int GetFitCount(int _count);

    engine::ScrollList& List() { return *list_; }
    engine::Image& Panel() { return *panel_; }
    engine::Button& CloseButton() { return *close_; }

protected:
    // Cells are filled from 0 on: the section's title, its entries through `fill`, its empty cells.
    void BeginCells() { used_ = 0; }
    void AddSection(std::string title, int entries, const std::function<void(InvenCell&, int)>& fill);
    // Hides the cells beyond the last section and sizes the scroll content; scrolls to the top.
    void EndCells();
    InvenCell& Cell(int index);

private:
    std::function<InvenCell&(engine::GridLayout&)> makeBox_;
    engine::Image* panel_ = nullptr;
    engine::ScrollList* list_ = nullptr;
    engine::Button* close_ = nullptr;
    int used_ = 0;
};
