#pragma once
// A small card for one item record: its picture (or its name when it has none) on a cream tile
// edged in the rarity's colour, and the name below. The item presentation shows produced items
// with it.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "rulecore/Enums.h"

class ItemBox : public engine::Node {
public:
    static constexpr engine::Vec2 kSize{190.0f, 250.0f};

    explicit ItemBox(std::string name = "ItemBox");

    engine::Image* tile = nullptr;
    engine::Image* image = nullptr;
    engine::Label* NameText = nullptr;
    engine::Label* PictureName = nullptr;  // the name on the tile when the record has no picture

    // Shows the record of `item` from the installed catalogue.
    void Setting(Item item);
    // The picture's tint and the name's colour (the fades of the item presentation).
    void SetColors(engine::Color picture, engine::Color name);
};
