#pragma once
// Draws a laid-out text: every glyph from the glyph cache, tinted with its run's colour, and
// every inline sprite from the sprite set. The layout says where; this only puts pixels there.

#include "engine/media/FontLibrary.h"
#include "engine/media/Geometry.h"
#include "engine/media/Renderer.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/InlineSpriteSet.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextRenderer {
public:
    // sprites may be null: then inline sprites are not drawn.
    TextRenderer(Renderer& renderer, GlyphCache& glyphs, const InlineSpriteSet* sprites)
        : renderer_(renderer), glyphs_(glyphs), sprites_(sprites) {}

    // origin: where the label rect's top-left corner is, in output pixels. The weight must be
    // the one the layout was measured with. opacity multiplies every alpha (fading popups).
    void Draw(const TextLayout& layout, FontWeight weight, Vec2 origin, float opacity = 1.0f) const;

private:
    void DrawRun(const TextLayout& layout, const GlyphRun& run, FontWeight weight, Vec2 origin,
                 float opacity) const;

    Renderer& renderer_;
    GlyphCache& glyphs_;
    const InlineSpriteSet* sprites_;
};

}  // namespace engine
