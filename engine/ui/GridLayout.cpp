/*
 * Sizes the grid from its count of active children and gives each of them a cell by its position
 * among the active ones. Height and placement share the same column count and row pitch, so they
 * must change together.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

namespace engine {

GridLayout::GridLayout(std::string name) : Node(std::move(name)) {}

float GridLayout::HeightFor(int count) const {
    const int cols = std::max(columns, 1);
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, with 2 gaps between them.
    const int rows = (count + cols - 1) / cols;
    const float cells = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return padding.top + cells + padding.bottom;
}

int GridLayout::ShownChildCount() const {
    return int(
        std::count_if(Children().begin(), Children().end(), [](const auto& c) { return c->IsActive(); }));
}

float GridLayout::RowTop(int row) const {
    return padding.top + row * (cellSize.y + spacing.y);
}

void GridLayout::PrepareLayout() {
    // With both vertical anchors equal (as a scroll list's content has them) sizeDelta.y is the height.
    if (fitHeight) Rect().sizeDelta.y = HeightFor(ShownChildCount());
}

void GridLayout::ArrangeChildren() {
    const int cols = std::max(columns, 1);
    int index = 0;
    for (const auto& child : Children()) {
        // A hidden child takes no cell, so the ones after it close up, in step with
        // ShownChildCount.
        if (!child->IsActive()) continue;
        const int col = index % cols;
        const int row = index / cols;
        ++index;
        RectTransform& r = child->Rect();
        r.anchorMin = r.anchorMax = {0.0f, 1.0f};
        r.sizeDelta = cellSize;
        // The pivot is placed, not the corner: with 100-unit cells, spacing 10, no padding, 3
        // columns and a centred pivot, index 4 (column 1, row 1) lands at (160, -160). Y is
        // negative because it runs up from the top anchor.
        r.anchoredPosition = {padding.left + col * (cellSize.x + spacing.x) + cellSize.x * r.pivot.x,
                              -RowTop(row) - cellSize.y * (1.0f - r.pivot.y)};
    }
}

}  // namespace engine
