#include "engine/text/GlyphCache.h"

#include <algorithm>
#include <string>

#include "engine/text/FontGlyphMetrics.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// weight: 1 bit, outline: 7 bits, pixel size: 24 bits, codepoint: 32 bits.
uint64_t Pack(const GlyphKey& key) {
    const uint64_t bold = key.weight == FontWeight::Bold ? 1 : 0;
    const auto outline = static_cast<uint64_t>(key.outline & 0x7F);
    const auto size = static_cast<uint64_t>(key.pixelSize & 0xFFFFFF);
    return (bold << 63) | (outline << 56) | (size << 32) | key.codepoint;
}

bool IsBlank(char32_t codepoint) {
    return codepoint == U' ' || codepoint == U'\t' || codepoint == U'\u00A0' || codepoint == U'\u3000';
}

}  // namespace

const GlyphImage& GlyphCache::Get(const GlyphKey& wanted) {
    // Kept inside what the packed key can tell apart (and far beyond any label's needs).
    GlyphKey key = wanted;
    key.pixelSize = std::clamp(key.pixelSize, 1, 0xFFFFFF);
    key.outline = std::clamp(key.outline, 0, 0x7F);
    const uint64_t packed = Pack(key);
    if (const auto found = images_.find(packed); found != images_.end()) return found->second;
    return images_.emplace(packed, Render(key)).first->second;
}

GlyphImage GlyphCache::Render(const GlyphKey& key) const {
    if (IsBlank(key.codepoint)) return {};
    std::string utf8;
    AppendUtf8(utf8, key.codepoint);
    GlyphImage image;
    SurfacePtr surface;
    switch (ChooseGlyphFace(fonts_, key.weight, key.pixelSize, key.codepoint)) {
        case GlyphFace::Invisible:
            return {};
        case GlyphFace::Emoji:
            if (key.outline > 0) return {};  // pictures get no outline
            surface = fonts_.RenderEmoji(utf8, key.pixelSize);
            image.offset = Vec2{0.0f, -static_cast<float>(fonts_.EmojiAt(key.pixelSize).ascent)};
            image.colored = true;
            break;
        case GlyphFace::Text: {
            Font& font = fonts_.Get(key.weight, key.pixelSize, key.outline);
            surface = font.Render(utf8);
            // A rendered run starts at the leftmost ink when a glyph reaches left of its pen, and
            // an outlined one is larger by the outline on every side.
            const std::optional<GlyphMetrics> metrics = font.Glyph(key.codepoint);
            const float left = metrics ? static_cast<float>(std::min(0, metrics->minX)) : 0.0f;
            const auto outline = static_cast<float>(key.outline);
            image.offset = Vec2{left - outline, -static_cast<float>(font.Ascent()) - outline};
            break;
        }
    }
    if (!surface) return {};
    image.texture = renderer_.CreateTexture(*surface, TextureFilter::Linear);
    return image;
}

}  // namespace engine
