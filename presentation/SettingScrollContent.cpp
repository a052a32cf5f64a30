/*
 * Computes a grid's content height from its cell, spacing and padding, and writes it to the
 * content rectangle. The Setting overloads share Height and Size and differ in which rectangle
 * they change and whether they also scroll.
 */
#include "presentation/SettingScrollContent.h"

#include "engine/ui/ScrollList.h"

#include <algorithm>

int SettingScrollContent::RowStep() const {
    return int(layout->cellSize.y) + int(layout->spacing.y);
}

// With cells 100 high, spacing 10 and 3 columns, 7 children give 6 / 3 = 2 further rows: 100 + 110
// * 2 = 320 before padding. The subtraction keeps a full last row from adding another.
int SettingScrollContent::Height(int childcount) const {
    const int h = int(layout->cellSize.y);
    const int columns = std::max(layout->columns, 1);
    const int top = int(layout->padding.top);
    const int bottom = int(layout->padding.bottom);
    return h + RowStep() * ((childcount - 1) / columns) + 2 * top + bottom;
}

engine::RectTransform& SettingScrollContent::Target() {
    return rect ? *rect : layout->Rect();
}

void SettingScrollContent::Size(engine::RectTransform& target, int height) {
    layout->fitHeight = false;  // the grid would size itself over this each layout pass
    target.anchoredPosition = {0.0f, 0.0f};
    target.sizeDelta = {0.0f, float(height)};
}

int SettingScrollContent::Setting(int childcount) {
    const int height = Height(childcount);
    Size(Target(), height);
    return height;
}

int SettingScrollContent::Setting(int childcount, engine::RectTransform& _rect) {
    _rect.anchorMin = {0.0f, 1.0f};
    _rect.anchorMax = {1.0f, 1.0f};
    _rect.pivot = {0.0f, 1.0f};
    const int height = Height(childcount);
    Size(_rect, height);
    return height;
}

void SettingScrollContent::Setting(int childcount, int _index) {
    engine::RectTransform& target = Target();
    // Must precede the scrolling, as it puts the content back to (0, 0).
    Setting(childcount, target);
    const int top = int(layout->padding.top);
    const int bottom = int(layout->padding.bottom);
    const float position = float(top + _index * RowStep() + bottom);
    target.anchoredPosition = {0.0f, position};
    // A separate content rectangle is just moved; the list is told only when the grid itself is
    // the content.
    if (auto* list = dynamic_cast<engine::ScrollList*>(layout->Parent()); list && &target == &layout->Rect())
        list->SetScrollOffset(position);
}
