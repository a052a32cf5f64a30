/*
 * Answers the layout's questions about widths and line heights from the real fonts. A size is
 * first rounded to whole pixels, then a face is chosen for the codepoint, and the resulting
 * advance is kept so that later calls skip the fonts.
 */
#include "engine/text/FontGlyphMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/media/Utf8.h"
#include "engine/text/Utf8.h"

namespace engine {

int FontPixelSize(float size) {
    // Halves round away from zero, so 15.5 opens at 16, and a size that rounds to 0 or below
    // becomes 1.
    return std::max(1, static_cast<int>(std::lround(size)));
}

GlyphFace ChooseGlyphFace(FontLibrary& fonts, FontWeight weight, int pixelSize, char32_t codepoint) {
    if (IsEmojiModifier(codepoint)) return GlyphFace::Invisible;
    // Asked before the text font, so an emoji codepoint stays a picture even when the text font
    // has a glyph for it.
    if (IsEmojiCodepoint(codepoint) && fonts.HasEmoji(codepoint)) return GlyphFace::Emoji;
    if (fonts.Get(weight, pixelSize).HasGlyph(codepoint)) return GlyphFace::Text;
    return fonts.HasEmoji(codepoint) ? GlyphFace::Emoji : GlyphFace::Text;
}

float FontGlyphMetrics::Advance(char32_t codepoint, float pixelSize) const {
    const int size = FontPixelSize(pixelSize);
    // Size in the upper 32 bits, codepoint in the lower; the weight is fixed per object and needs
    // no place.
    const uint64_t key = (static_cast<uint64_t>(size) << 32) | codepoint;
    if (const auto found = advances_.find(key); found != advances_.end()) return found->second;

    float advance = 0.0f;
    switch (ChooseGlyphFace(fonts_, weight_, size, codepoint)) {
        case GlyphFace::Text: {
            const std::optional<GlyphMetrics> glyph = fonts_.Get(weight_, size).Glyph(codepoint);
            advance = glyph ? static_cast<float>(glyph->advance) : 0.0f;
            break;
        }
        case GlyphFace::Emoji: {
            std::string utf8;
            AppendUtf8(utf8, codepoint);
            advance = static_cast<float>(fonts_.EmojiAdvance(utf8, size));
            break;
        }
        case GlyphFace::Invisible:
            break;
    }
    advances_.emplace(key, advance);
    return advance;
}

FontLineMetrics FontGlyphMetrics::LineMetrics(float pixelSize) const {
    const Font& font = fonts_.Get(weight_, FontPixelSize(pixelSize));
    return FontLineMetrics{static_cast<float>(font.Ascent()), static_cast<float>(font.Descent()),
                           static_cast<float>(font.LineSkip())};
}

}  // namespace engine
