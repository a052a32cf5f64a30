#pragma once
// The card of one item record that the item presentation shows rising over the machine: the
// item grids' card (RecordCard: the picture on a tile edged in the rarity's colour, the name
// under it) on a cream backing like the inventory's panel, so an item reads the same over the
// reels as in the inventory and the collection.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "presentation/InvenBox.h"
#include "rulecore/Enums.h"

class ItemBox : public engine::Node {
public:
    static constexpr engine::Vec2 kSize = RecordCard::kSize;

    explicit ItemBox(std::string name = "ItemBox");

    engine::Image* backing = nullptr;
    engine::Image* tile = nullptr;
    engine::Image* image = nullptr;
    engine::Label* NameText = nullptr;
    engine::Label* PictureName = nullptr;  // the name on the tile when the record has no picture

    // Shows the record of `item` from the installed catalogue.
    void Setting(Item item);
    // The fades of the item presentation: the whole card, picture and name together.
    void SetAlpha(float alpha) { SetGroupAlpha(alpha); }

private:
    RecordCard card_;
};
