#pragma once
// Sizes the content of a scrolling grid for a number of children, so the list can scroll exactly
// to its last row, and optionally scrolls it so that a given row is at the top. Works on the grid
// (cell height, vertical spacing, columns, top and bottom padding) and the content's rectangle
// (the grid's own unless another is given). It takes over the grid's height from then on.
//
// height = h + (h + s) * ((childcount - 1) / columns) + 2 * top + bottom,
// with h and s truncated to whole units and whole-number division.

#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

class SettingScrollContent {
public:
    explicit SettingScrollContent(engine::GridLayout& grid) : layout(&grid) {}

    engine::GridLayout* layout;
    engine::RectTransform* rect = nullptr;  // null: the grid's own rectangle

    int Height(int childcount) const;

    // Moves the content to (0, 0), width 0 (it stretches with its anchors) and the height; returns it.
    int Setting(int childcount);
    // The same for `_rect`, which is also anchored to the top edge (anchors (0,1)-(1,1), pivot (0,1)).
    int Setting(int childcount, engine::RectTransform& _rect);
    // Sizes and anchors the content's rectangle as above and scrolls it so row `_index` is at the
    // top. When the grid is the content of a ScrollList, the list is scrolled there (as far as it
    // reaches): the list places its content every layout pass, so moving the content alone would
    // be undone at the next frame.
    void Setting(int childcount, int _index);

private:
    engine::RectTransform& Target();
    int RowStep() const;
    void Size(engine::RectTransform& target, int height);
};
