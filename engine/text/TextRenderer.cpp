/*
 * Draws one pass of a laid-out text: the glyph runs first, then the inline sprites, which an
 * outline pass leaves out. A run gives its glyphs their baseline, size and colour, the paint may
 * replace the colour, and the placement maps each corner to the output.
 */
#include "engine/text/TextRenderer.h"

#include "engine/text/FontGlyphMetrics.h"

namespace engine {

namespace {

// Corners go round from the top left to the bottom left. Each is mapped by itself, so turned or
// slanted axes work too.
Quad QuadOf(const TextPlacement& placement, float x, float y, float w, float h) {
    return Quad{
        {placement.Map(x, y), placement.Map(x + w, y), placement.Map(x + w, y + h), placement.Map(x, y + h)}};
}

}  // namespace

void TextRenderer::Draw(const TextLayout& layout, const TextPlacement& placement,
                        const TextPaint& paint) const {
    for (const GlyphRun& run : layout.runs) DrawRun(layout, run, placement, paint);
    if (paint.outline == 0) DrawSprites(layout, placement, paint);
}

void TextRenderer::DrawRun(const TextLayout& layout, const GlyphRun& run, const TextPlacement& placement,
                           const TextPaint& paint) const {
    // A pass colour wins over readableOn, which wins over the run's own colour.
    const Color color = paint.color        ? *paint.color
                        : paint.readableOn ? ReadableOn(run.color, *paint.readableOn)
                                           : run.color;
    const Color textTint = color.ScaledAlpha(paint.opacity);
    // Emoji keep their colours except in a shadow, where they cast one like any glyph.
    const Color emojiTint =
        paint.color ? textTint : Color::White().ScaledAlpha(run.color.a / 255.0f * paint.opacity);
    // Within a run only the codepoint changes, so the rest of the key is set once.
    GlyphKey key{paint.weight, FontPixelSize(run.pixelSize), paint.outline, 0};
    for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        const LaidGlyph& glyph = layout.glyphs[g];
        key.codepoint = glyph.codepoint;
        const GlyphImage& image = glyphs_.Get(key);
        // Skipping an image without a texture shifts nothing, as positions come from the layout.
        if (!image.texture) continue;
        const Texture& texture = *image.texture;
        renderer_.DrawTexture(
            texture, texture.Bounds(),
            QuadOf(placement, glyph.x + image.offset.x, run.baseline + image.offset.y,
                   static_cast<float>(texture.Width()), static_cast<float>(texture.Height())),
            image.colored ? emojiTint : textTint);
    }
}

void TextRenderer::DrawSprites(const TextLayout& layout, const TextPlacement& placement,
                               const TextPaint& paint) const {
    if (!sprites_) return;
    // Without a pass colour the tint is white, so only the opacity applies.
    const Color tint = paint.color.value_or(Color::White()).ScaledAlpha(paint.opacity);
    for (const LaidSprite& laid : layout.sprites) {
        const Sprite* sprite = sprites_->Picture(laid.name);
        if (!sprite) continue;
        const RectF& box = laid.box;
        renderer_.DrawTexture(*sprite->texture, sprite->region, QuadOf(placement, box.x, box.y, box.w, box.h),
                              tint);
    }
}

}  // namespace engine
