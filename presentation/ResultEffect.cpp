/*
 * Gives the pictures in Images one tint: white when the rarity's value is 0, otherwise its
 * catalogue colour at alpha 255.
 */
#include "presentation/ResultEffect.h"

#include "catalogue/ItemData.h"

void ResultEffect::Setting(ItemRare rare) {
    engine::Color tint = engine::Color::White();
    if (ToInt(rare) != 0) {
        const RgbColor c = ItemData::GetRareColor(rare);
        tint = engine::Color{c.r, c.g, c.b, 255};
    }
    for (engine::Image* image : Images) image->SetColor(tint);
}
