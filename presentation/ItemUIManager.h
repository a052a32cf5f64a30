#pragma once
// The items a spin produced, shown where they came from: each item's box rises into view over
// its source, holds, and sinks away. Entries are grouped by item (groups in order of first
// appearance) and the groups shown one after another. It changes nothing in the run.
// Positions are in this node's units, like the gold presentation's.

#include "engine/core/Task.h"
#include "engine/media/Color.h"
#include "engine/ui/Node.h"
#include "presentation/ItemBox.h"
#include "slot/SlotViews.h"

#include <vector>

class ItemUIManager : public engine::Node, public IItemPresenter {
public:
    static constexpr engine::Color AlphaColor{255, 255, 255, 51};  // white, alpha 0.2
    static constexpr float Setting_Y_Pos = 75.0f;
    static constexpr float UpGoldSpeed = 5.0f;
    static constexpr float kHoldSeconds = 0.5f;

    static std::vector<std::vector<UpItemClass>> GroupByItem(const std::vector<UpItemClass>& upItems);

    explicit ItemUIManager(std::string name = "ItemUIManager");

    std::vector<ItemBox*> Boxes;  // the pool

    engine::Task UpItemAsync(std::vector<UpItemClass> upItems) override;

    // As GoldUIManager::Hurry: the boxes still to rise, hold and sink are shown at their end at once.
    void Hurry(bool on) { hurry_ = on; }

private:
    bool hurry_ = false;
    engine::Task GroupAsync(std::vector<UpItemClass> group);
    void EnsureBoxes(size_t count);
};
