#pragma once
// The rich-text engine as labels use it: the real fonts' metrics (regular and bold), the inline
// sprite set, the layouters, the glyph textures and the drawing, made once per screen.
//
//   engine::CachedTextLayout cache;                      // one per label
//   const TextLayout& layout = text.Layout(cache, markup, params);
//   text.Draw(layout, TextPlacement{{rect.x, rect.y}});
//   if (auto link = layout.LinkAt(tap.x - rect.x, tap.y - rect.y)) OpenItem(*link);

#include <string_view>

#include "engine/media/FontLibrary.h"
#include "engine/media/Renderer.h"
#include "engine/media/SpriteLibrary.h"
#include "engine/media/SpriteSet.h"
#include "engine/text/CachedTextLayout.h"
#include "engine/text/FontGlyphMetrics.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/InlineSpriteSet.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TextRenderer.h"

namespace engine {

class TextEngine {
public:
    // All references must outlive the engine. The sprite set may be filled later; call
    // SpritesChanged() then, so that labels measure the new pictures.
    TextEngine(Renderer& renderer, FontLibrary& fonts, SpriteLibrary& pictures, const SpriteSet& sprites);
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    const TextLayouter& Layouter(FontWeight weight) const {
        return weight == FontWeight::Bold ? boldLayouter_ : regularLayouter_;
    }

    // The label's layout, laid out again only when something it depends on changed.
    const TextLayout& Layout(CachedTextLayout& cache, std::string_view markup, const TextLayoutParams& params,
                             FontWeight weight = FontWeight::Regular);
    // A layout made for this one call (tools, measuring).
    TextLayout LayoutOnce(std::string_view markup, const TextLayoutParams& params,
                          FontWeight weight = FontWeight::Regular) const;

    void Draw(const TextLayout& layout, const TextPlacement& placement, const TextPaint& paint = {}) const;

    // Makes every cached layout lay out again on its next use.
    void SpritesChanged() { ++revision_; }
    GlyphCache& Glyphs() { return glyphs_; }

private:
    FontGlyphMetrics regularMetrics_;
    FontGlyphMetrics boldMetrics_;
    InlineSpriteSet sprites_;
    TextLayouter regularLayouter_;
    TextLayouter boldLayouter_;
    GlyphCache glyphs_;
    TextRenderer renderer_;
    int revision_ = 0;
};

}  // namespace engine
