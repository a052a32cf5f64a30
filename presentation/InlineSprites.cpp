/*
 * Registers the coin, then walks the item and treasure tables and passes each picture's source
 * text on under its SpriteName, skipping records without a picture.
 */
#include "presentation/InlineSprites.h"

#include <string>

void FillInlineSprites(engine::SpriteSet& sprites, const GameContent& content) {
    sprites.Add("Gold", std::string(GoldSpriteSource));
    for (const auto& [item, record] : content.Items.ItemDatas) {
        if (!record.Image.IsNone()) sprites.Add(SpriteName(item), record.Image.text);
    }
    for (const auto& [treasure, record] : content.Treasures.TreasureDatas) {
        if (!record.Image.IsNone()) sprites.Add(SpriteName(treasure), record.Image.text);
    }
}
