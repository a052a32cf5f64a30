#pragma once
// Draws a laid-out text: every glyph from the glyph cache, tinted with its run's colour, and
// every inline sprite from the sprite set. The layout says where; this only puts pixels there.

#include <optional>

#include "engine/media/FontLibrary.h"
#include "engine/media/Geometry.h"
#include "engine/media/Renderer.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/InlineSpriteSet.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Where layout pixels land on the output: pixel (x, y) of the layout (y down, origin at the
// label rect's top-left corner) goes to origin + x * xAxis + y * yAxis. The default is 1:1.
struct TextPlacement {
    Vec2 origin;
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};

    Vec2 Map(float x, float y) const { return origin + xAxis * x + yAxis * y; }
};

// One pass over the text. Shadows and outlines are passes drawn before the text itself.
struct TextPaint {
    FontWeight weight = FontWeight::Regular;  // the one the layout was measured with
    float opacity = 1.0f;                     // multiplies every alpha (fading popups)
    std::optional<Color> color;               // a shadow: everything in this colour instead
    int outline = 0;                          // an outline pass: outlined glyphs only, no pictures
    std::optional<Color> readableOn;          // run colours made to read on this background
};

class TextRenderer {
public:
    // sprites may be null: then inline sprites are not drawn.
    TextRenderer(Renderer& renderer, GlyphCache& glyphs, const InlineSpriteSet* sprites)
        : renderer_(renderer), glyphs_(glyphs), sprites_(sprites) {}

    void Draw(const TextLayout& layout, const TextPlacement& placement, const TextPaint& paint) const;

private:
    void DrawRun(const TextLayout& layout, const GlyphRun& run, const TextPlacement& placement,
                 const TextPaint& paint) const;
    void DrawSprites(const TextLayout& layout, const TextPlacement& placement, const TextPaint& paint) const;

    Renderer& renderer_;
    GlyphCache& glyphs_;
    const InlineSpriteSet* sprites_;
};

}  // namespace engine
