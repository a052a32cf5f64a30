#pragma once
// What the layout needs to know about fonts and inline pictures, and nothing more: the layout
// never touches a texture, so it runs headless against a fake in tests and against the real
// fonts in the game.

#include <optional>
#include <string_view>

namespace engine {

struct FontLineMetrics {
    float ascent = 0.0f;      // baseline down from the top of the line box
    float descent = 0.0f;     // below the baseline, positive
    float lineHeight = 0.0f;  // baseline to baseline of two lines of this size
};

class IGlyphMetrics {
public:
    virtual ~IGlyphMetrics() = default;
    // Horizontal advance of one codepoint at a pixel size (font fallback, e.g. emoji, included).
    virtual float Advance(char32_t codepoint, float pixelSize) const = 0;
    virtual FontLineMetrics LineMetrics(float pixelSize) const = 0;
};

class IInlineSprites {
public:
    virtual ~IInlineSprites() = default;
    // Width divided by height of the named picture; none when the set has no such picture.
    virtual std::optional<float> AspectRatio(std::string_view name) const = 0;
};

}  // namespace engine
