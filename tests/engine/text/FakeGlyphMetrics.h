#pragma once
// Font metrics with round numbers, so that layout tests can state exact positions:
// ASCII advances half the pixel size, everything else (Hangul, emoji) the full size;
// ascent = size, descent = size / 4, line height = 1.25 * size.

#include <map>
#include <string>

#include "engine/text/GlyphMetrics.h"

namespace engine::testing {

class FakeGlyphMetrics final : public IGlyphMetrics {
public:
    float Advance(char32_t codepoint, float pixelSize) const override {
        return codepoint < 0x80 ? pixelSize / 2.0f : pixelSize;
    }
    FontLineMetrics LineMetrics(float pixelSize) const override {
        return FontLineMetrics{pixelSize, pixelSize / 4.0f, pixelSize * 1.25f};
    }
};

class FakeSprites final : public IInlineSprites {
public:
    explicit FakeSprites(std::map<std::string, float, std::less<>> aspects) : aspects_(std::move(aspects)) {}
    std::optional<float> AspectRatio(std::string_view name) const override {
        const auto found = aspects_.find(name);
        if (found == aspects_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, float, std::less<>> aspects_;
};

}  // namespace engine::testing
