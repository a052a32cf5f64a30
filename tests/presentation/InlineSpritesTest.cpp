/*
 * Checks that FillInlineSprites registers a glyph for each pictured item and treasure, named by a
 * number, an underscore and the enum name, plus a fixed "Gold" coin.
 */
#include "presentation/InlineSprites.h"

#include <gtest/gtest.h>

TEST(InlineSprites, NamesEveryPictureOfTheCatalogueAndTheCoin) {
    GameContent content;
    content.Items.ItemDatas[Item::Wood_Box].Image.text = "emoji:📦";
    content.Items.ItemDatas[Item::SpinItem].Image.text = "pictures/spin.png";
    content.Items.ItemDatas[Item::Slime];  // no picture: nothing to show inline
    content.Treasures.TreasureDatas[Treasure::Xenaris].Image.text = "emoji:🗿";

    engine::SpriteSet sprites;
    FillInlineSprites(sprites, content);

    const std::pair<const char*, const char*> expected[] = {
        {"Gold", "emoji:🪙"},
        {"4_Wood_Box", "emoji:📦"},
        {"10000_SpinItem", "pictures/spin.png"},
        {"0_Xenaris", "emoji:🗿"},
    };
    for (const auto& [name, source] : expected) {
        const engine::SpriteGlyph* glyph = sprites.Find(name);
        ASSERT_NE(glyph, nullptr) << name;
        EXPECT_EQ(glyph->source, source) << name;
    }
    EXPECT_EQ(sprites.Find("2_Slime"), nullptr);
    // Two pictured items, one treasure and the coin make four; the count catches a stray name the
    // lookups would miss.
    EXPECT_EQ(sprites.Size(), 4u);
}
