/*
 * Packs the glyph fields into one metrics value for the assigned sprite set; without a set nothing
 * happens.
 */
#include "presentation/SpriteAssetChanger.h"

void SpriteAssetChanger::Change() const {
    if (!Asset) return;
    engine::SpriteGlyph metrics;
    metrics.scale = Scale;
    metrics.width = Width;
    metrics.height = height;
    metrics.bearingX = Bearing_X;
    metrics.bearingY = Bearing_Y;
    metrics.advance = Advance;
    Asset->SetMetrics(metrics);
}
