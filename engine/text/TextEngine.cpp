/*
 * Owns one set of metrics, layouters, glyph textures and renderer, and forwards each call to them.
 * Layout goes through the label's cache and passes it revision_, which SpritesChanged raises;
 * LayoutOnce parses and lays out anew each time.
 */
#include "engine/text/TextEngine.h"

#include "engine/text/RichTextParser.h"

namespace engine {

// The layouters and renderer_ are handed other members here, so those must stay declared before
// them in the class.
TextEngine::TextEngine(Renderer& renderer, FontLibrary& fonts, SpriteLibrary& pictures,
                       const SpriteSet& sprites)
    : regularMetrics_(fonts, FontWeight::Regular),
      boldMetrics_(fonts, FontWeight::Bold),
      sprites_(sprites, pictures),
      regularLayouter_(regularMetrics_, &sprites_),
      boldLayouter_(boldMetrics_, &sprites_),
      glyphs_(renderer, fonts),
      renderer_(renderer, glyphs_, &sprites_) {}

const TextLayout& TextEngine::Layout(CachedTextLayout& cache, std::string_view markup,
                                     const TextLayoutParams& params, FontWeight weight) {
    return cache.Get(Layouter(weight), markup, params, revision_);
}

TextLayout TextEngine::LayoutOnce(std::string_view markup, const TextLayoutParams& params,
                                  FontWeight weight) const {
    return Layouter(weight).Layout(RichTextParser::Parse(markup), params);
}

void TextEngine::Draw(const TextLayout& layout, const TextPlacement& placement,
                      const TextPaint& paint) const {
    renderer_.Draw(layout, placement, paint);
}

}  // namespace engine
