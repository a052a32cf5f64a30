#include "engine/text/GlyphCache.h"

#include <algorithm>
#include <string>

#include "engine/text/FontGlyphMetrics.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

uint64_t Key(FontWeight weight, int pixelSize, char32_t codepoint) {
    const uint64_t bold = weight == FontWeight::Bold ? 1 : 0;
    return (bold << 63) | (static_cast<uint64_t>(static_cast<uint32_t>(pixelSize)) << 32) | codepoint;
}

bool IsBlank(char32_t codepoint) {
    return codepoint == U' ' || codepoint == U'\t' || codepoint == U'\u00A0' || codepoint == U'\u3000';
}

}  // namespace

const GlyphImage& GlyphCache::Get(FontWeight weight, int pixelSize, char32_t codepoint) {
    const uint64_t key = Key(weight, pixelSize, codepoint);
    if (const auto found = images_.find(key); found != images_.end()) return found->second;
    return images_.emplace(key, Render(weight, pixelSize, codepoint)).first->second;
}

GlyphImage GlyphCache::Render(FontWeight weight, int pixelSize, char32_t codepoint) const {
    if (IsBlank(codepoint)) return {};
    std::string utf8;
    AppendUtf8(utf8, codepoint);
    GlyphImage image;
    SurfacePtr surface;
    switch (ChooseGlyphFace(fonts_, weight, pixelSize, codepoint)) {
        case GlyphFace::Invisible:
            return {};
        case GlyphFace::Emoji:
            surface = fonts_.RenderEmoji(utf8, pixelSize);
            image.offset = Vec2{0.0f, -static_cast<float>(fonts_.EmojiAt(pixelSize).ascent)};
            image.colored = true;
            break;
        case GlyphFace::Text: {
            Font& font = fonts_.Get(weight, pixelSize);
            surface = font.Render(utf8);
            // A rendered run starts at the leftmost ink when a glyph reaches left of its pen.
            const std::optional<GlyphMetrics> metrics = font.Glyph(codepoint);
            const float left = metrics ? static_cast<float>(std::min(0, metrics->minX)) : 0.0f;
            image.offset = Vec2{left, -static_cast<float>(font.Ascent())};
            break;
        }
    }
    if (!surface) return {};
    image.texture = renderer_.CreateTexture(*surface, TextureFilter::Linear);
    return image;
}

}  // namespace engine
