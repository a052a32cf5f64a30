#pragma once
// The layout's font metrics from the game's real fonts: Nanum Gothic for text, Noto Color Emoji
// for pictures among the text. Fonts are opened at whole pixel sizes, so a run's size is rounded
// the same way here and when it is drawn, and the glyphs land where the layout put them.

#include <cstdint>
#include <unordered_map>

#include "engine/media/FontLibrary.h"
#include "engine/text/GlyphMetrics.h"

namespace engine {

enum class GlyphFace : uint8_t {
    Text,       // from the text font (its missing-glyph box when it has none and emoji has none)
    Emoji,      // from the colour emoji font, scaled to the text size
    Invisible,  // joins or modifies the emoji before it: takes no room and draws nothing
};

// The whole pixel size a font is opened at for a laid-out size.
int FontPixelSize(float size);

// Where a codepoint is drawn from. Emoji-presentation codepoints come from the emoji font; any
// other codepoint the text font lacks falls back to it when it has one.
GlyphFace ChooseGlyphFace(FontLibrary& fonts, FontWeight weight, int pixelSize, char32_t codepoint);

class FontGlyphMetrics final : public IGlyphMetrics {
public:
    FontGlyphMetrics(FontLibrary& fonts, FontWeight weight) : fonts_(fonts), weight_(weight) {}

    float Advance(char32_t codepoint, float pixelSize) const override;
    FontLineMetrics LineMetrics(float pixelSize) const override;

    FontWeight Weight() const { return weight_; }

private:
    FontLibrary& fonts_;
    const FontWeight weight_;
    // Asking SDL_ttf for a glyph's metrics costs a hash lookup and a FreeType call; a label asks
    // for the same few hundred codepoints over and over.
    mutable std::unordered_map<uint64_t, float> advances_;
};

}  // namespace engine
