#include "engine/text/TextRenderer.h"

#include "engine/text/FontGlyphMetrics.h"

namespace engine {

namespace {

Quad QuadOf(float x, float y, float w, float h) {
    return Quad{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}

}  // namespace

void TextRenderer::Draw(const TextLayout& layout, FontWeight weight, Vec2 origin, float opacity) const {
    for (const GlyphRun& run : layout.runs) DrawRun(layout, run, weight, origin, opacity);
    if (!sprites_) return;
    const Color tint = Color::White().ScaledAlpha(opacity);
    for (const LaidSprite& laid : layout.sprites) {
        const Sprite* sprite = sprites_->Picture(laid.name);
        if (!sprite) continue;
        const RectF& box = laid.box;
        renderer_.DrawTexture(*sprite->texture, sprite->region,
                              QuadOf(origin.x + box.x, origin.y + box.y, box.w, box.h), tint);
    }
}

void TextRenderer::DrawRun(const TextLayout& layout, const GlyphRun& run, FontWeight weight, Vec2 origin,
                           float opacity) const {
    const int pixelSize = FontPixelSize(run.pixelSize);
    const Color textTint = run.color.ScaledAlpha(opacity);
    const Color emojiTint = Color::White().ScaledAlpha(run.color.a / 255.0f * opacity);
    for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        const LaidGlyph& glyph = layout.glyphs[g];
        const GlyphImage& image = glyphs_.Get(weight, pixelSize, glyph.codepoint);
        if (!image.texture) continue;
        const float x = origin.x + glyph.x + image.offset.x;
        const float y = origin.y + run.baseline + image.offset.y;
        renderer_.DrawTexture(*image.texture, image.texture->Bounds(),
                              QuadOf(x, y, static_cast<float>(image.texture->Width()),
                                     static_cast<float>(image.texture->Height())),
                              image.colored ? emojiTint : textTint);
    }
}

}  // namespace engine
