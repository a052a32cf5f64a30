#pragma once
// The cells of the item grids: the run's inventory and removal lists (InvenBox) and the title's
// collection (Intro_InvenBox) share one look, InvenCell: a tile edged in the rarity's colour with
// the picture (or the name, for a record without one) and the name under it; a section title
// ("아이템", "유물"); or an empty cell. Pressing a cell that shows something opens the
// information panel of what it shows.
//
// An InvenBox holds an owned instance with its count and shows the turn, stack and eternal-gold
// counters its effect asks to show (a treasure its turn and stack). The grouping the run's grids
// list: owned instances that are "the same" (StageItemData::GetSameFlag) make one cell with a
// count, in the order of the run's list.

#include "catalogue/ImageRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "presentation/ItemInfoPress.h"
#include "rulecore/Enums.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class StageGameData;
class StageItemData;
class StageTreasureData;

using ItemGroups = std::vector<std::pair<std::shared_ptr<StageItemData>, int>>;
using TreasureGroups = std::vector<std::pair<std::shared_ptr<StageTreasureData>, int>>;

ItemGroups GroupItems(const std::vector<std::shared_ptr<StageItemData>>& items, const StageGameData& run);
TreasureGroups GroupTreasures(const std::vector<std::shared_ptr<StageTreasureData>>& treasures);

// How one record looks as a card, wherever the game shows it as one: the picture on a cream tile
// edged in the rarity's colour (or the name on the tile, for a record without a picture) and the
// name under it. The item grids' cells (InvenCell) and the items rising over the machine during a
// spin (ItemBox) are both built from it, so the same item reads the same in both.
struct RecordCard {
    static constexpr engine::Vec2 kSize{188.0f, 228.0f};
    static constexpr engine::Vec2 Text_Pos{0.0f, -81.0f};  // the name, under the picture
    static constexpr float kTile = 156.0f;
    static constexpr float kNameSize = 27.0f;
    static constexpr float kNameMinSize = 22.0f;

    engine::Image* tile = nullptr;
    engine::Image* image = nullptr;
    engine::Label* pictureName = nullptr;
    engine::Label* name = nullptr;

    // The card's pieces under `cell` (a node of kSize).
    static RecordCard Build(engine::Node& cell);
    // Shows one record: its picture tinted `tint` (or `pictureName` on the tile when the record
    // has no picture), the rarity's edge, `name` under it.
    void Show(const ImageRef& picture, ItemRare rare, engine::Color tint, const std::string& pictureName,
              std::string name) const;
    // Nothing shown: no picture, no texts, the name back at its place and size.
    void Clear() const;
};

class InvenCell : public engine::Node {
public:
    static constexpr engine::Vec2 kSize = RecordCard::kSize;
    static constexpr engine::Vec2 Text_Pos = RecordCard::Text_Pos;

    engine::Image* image = nullptr;
    engine::Label* NameText = nullptr;

    // A section title at the cell's centre, no picture.
    void SettingTitle(std::string title);
    // Nothing to show: a blank tile.
    void SettingEmpty();

    // What a press opens the panel of; empty for a cell that opens nothing.
    virtual InfoSubject Shown() const = 0;

protected:
    explicit InvenCell(std::string name);

    // Forgets what the cell held (the subclass its record) and blanks the labels.
    virtual void Clear();
    // Called after a press has opened the panel of what the cell shows.
    virtual void Pressed() {}

    // Shows one record: its picture tinted `tint` (or `pictureName` on the tile when the record
    // has no picture), the rarity's edge, `name` under it.
    void ShowRecord(const ImageRef& picture, ItemRare rare, engine::Color tint,
                    const std::string& pictureName, std::string name);
    engine::Image& Tile() { return *card_.tile; }

private:
    RecordCard card_;
};

class InvenBox : public InvenCell {
public:
    explicit InvenBox(std::string name = "InvenBox");

    engine::Label* TurnText = nullptr;
    engine::Label* StackText = nullptr;
    engine::Label* EternalText = nullptr;
    std::shared_ptr<StageItemData> ItemData;  // at most one of the two is set
    std::shared_ptr<StageTreasureData> TreasureData;

    // Called after a press on a filled cell has opened its information panel.
    std::function<void(InvenBox&)> onPress;

    void SettingItem(std::shared_ptr<StageItemData> data, int count);
    void SettingTreasure(std::shared_ptr<StageTreasureData> data, int count);

    InfoSubject Shown() const override;

protected:
    void Clear() override;
    void Pressed() override {
        if (onPress) onPress(*this);
    }

private:
    // The picture and the name, followed by "X" and the count when it is not 1.
    void ShowOwned(const ImageRef& picture, ItemRare rare, const std::string& name, int count);
};
