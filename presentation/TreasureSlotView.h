#pragma once
// Draws one cell of the treasure row from the model each frame: the treasure's picture (or its
// name), its rarity edge and its turn or stack counter, at the cell's position plus its shake.
// The row shows and hides the cells (a hidden node is not laid out, so it cannot show itself).

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

#include <string>

class TreasureSlot;

class TreasureSlotView : public engine::Node {
public:
    static constexpr float kCellSize = 108.0f;

    TreasureSlotView(const TreasureSlot& cell, std::string name = "TreasureSlotView");

    const TreasureSlot& Model() const { return cell_; }
    engine::Node& Body() { return *body_; }
    void Refresh();

protected:
    void PrepareLayout() override { Refresh(); }

private:
    const TreasureSlot& cell_;
    engine::Node* body_ = nullptr;
    engine::Image* tile_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Image* countBadge_ = nullptr;
    engine::Label* count_ = nullptr;
    const void* shownTreasure_ = nullptr;
};
