#pragma once
// Places its shown children in a grid, row by row from the top-left: fixed cell size, spacing,
// column count and padding. With `fitHeight` it sets its own height to hold every row (the content
// of a scroll list).

#include "engine/ui/Node.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Node {
public:
    explicit GridLayout(std::string name = {});

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    int columns = 1;
    Padding padding;
    bool fitHeight = true;

    // Height that holds `count` cells: padding, rows of cells and the spacing between them.
    float HeightFor(int count) const;
    int ShownChildCount() const;
    // Top of the cell row `row`, measured down from the content's top edge.
    float RowTop(int row) const;

protected:
    void PrepareLayout() override;
    void ArrangeChildren() override;
};

}  // namespace engine
