#pragma once
// One cell of the inventory grids (the "보유" list and the removal list): an owned item or
// treasure with its count, a section title ("아이템", "유물"), or an empty cell. An item shows
// the turn, stack and eternal-gold counters its spin effect asks to show; a treasure its turn and
// stack. Pressing a filled cell opens the information panel of what it holds.
//
// The grouping the grids list: owned instances that are "the same" (StageItemData::GetSameFlag)
// make one cell with a count, in the order of the run's list.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ItemInfoPress;
class StageGameData;
class StageItemData;
class StageTreasureData;

using ItemGroups = std::vector<std::pair<std::shared_ptr<StageItemData>, int>>;
using TreasureGroups = std::vector<std::pair<std::shared_ptr<StageTreasureData>, int>>;

ItemGroups GroupItems(const std::vector<std::shared_ptr<StageItemData>>& items, const StageGameData& run);
TreasureGroups GroupTreasures(const std::vector<std::shared_ptr<StageTreasureData>>& treasures);

class InvenBox : public engine::Node {
public:
    static constexpr engine::Vec2 kSize{188.0f, 228.0f};
    static constexpr engine::Vec2 Text_Pos{0.0f, -81.0f};  // the name, under the picture

    explicit InvenBox(std::string name = "InvenBox");

    engine::Image* image = nullptr;
    engine::Label* NameText = nullptr;
    engine::Label* TurnText = nullptr;
    engine::Label* StackText = nullptr;
    engine::Label* EternalText = nullptr;
    std::shared_ptr<StageItemData> ItemData;  // at most one of the two is set
    std::shared_ptr<StageTreasureData> TreasureData;

    // Called after a press on a filled cell has opened its information panel.
    std::function<void(InvenBox&)> onPress;

    void SettingItem(std::shared_ptr<StageItemData> data, int count);
    void SettingTreasure(std::shared_ptr<StageTreasureData> data, int count);
    void SettingTitle(std::string title);
    void SettingEmpty();

private:
    void Clear();
    void SetCounter(engine::Label& label, int value, bool show);
    void SetName(std::string name, int count);

    engine::Image* tile_ = nullptr;
    engine::Label* pictureName_ = nullptr;  // on the tile when the record has no picture
};
