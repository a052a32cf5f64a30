#pragma once
// One font face opened at one pixel size. Text is rendered white on transparent so that a label
// can tint it at draw time without rendering it again.

#include "engine/media/SdlHandles.h"

#include <optional>
#include <string_view>

namespace engine {

struct GlyphMetrics {
    int minX = 0;
    int maxX = 0;
    int minY = 0;  // below the baseline is negative
    int maxY = 0;
    int advance = 0;
};

class Font {
public:
    Font(FontPtr font, int pixelSize, int outline);

    TTF_Font* Raw() const { return font_.get(); }
    int PixelSize() const { return pixelSize_; }
    // Width of the outline drawn around each glyph; rendered runs are that much larger on every side.
    int Outline() const { return outline_; }

    int Ascent() const;    // pixels above the baseline
    int Descent() const;   // pixels below the baseline, positive
    int LineSkip() const;  // baseline to baseline
    int Height() const;    // height of a rendered run

    bool HasGlyph(char32_t cp) const;
    std::optional<GlyphMetrics> Glyph(char32_t cp) const;
    // Advance width of a run, kerning and shaping included.
    int Advance(std::string_view utf8) const;
    // The run in white with straight alpha (ARGB8888); null for an empty run.
    SurfacePtr Render(std::string_view utf8) const;

private:
    FontPtr font_;
    int pixelSize_;
    int outline_;
};

}  // namespace engine
