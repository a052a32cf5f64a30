#pragma once
// One texture per glyph, size, weight and outline, rendered once and kept. Text glyphs are white
// so that one texture serves every colour (the draw tints it); emoji keep their own colours.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/media/FontLibrary.h"
#include "engine/media/Geometry.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"

namespace engine {

struct GlyphKey {
    FontWeight weight = FontWeight::Regular;
    int pixelSize = 16;
    int outline = 0;  // pixels of outline around the glyph; emoji have none
    char32_t codepoint = 0;
};

struct GlyphImage {
    std::shared_ptr<Texture> texture;  // null: nothing to draw (blank or invisible codepoint)
    Vec2 offset;                       // from the pen position on the baseline to the top-left corner
    bool colored = false;              // an emoji: only the alpha of the text colour applies
};

class GlyphCache {
public:
    GlyphCache(Renderer& renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    const GlyphImage& Get(const GlyphKey& wanted);

    size_t Size() const { return images_.size(); }

private:
    GlyphImage Render(const GlyphKey& key) const;

    Renderer& renderer_;
    FontLibrary& fonts_;
    std::unordered_map<uint64_t, GlyphImage> images_;
};

}  // namespace engine
