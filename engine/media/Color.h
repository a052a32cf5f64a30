#pragma once
// 8-bit RGBA colour. Tints multiply: white leaves a picture as it is.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    // 0xRRGGBB, fully opaque.
    static constexpr Color Hex(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, ToByte(alpha * 255.0f)}; }
    constexpr Color ScaledAlpha(float factor) const { return {r, g, b, ToByte(a * factor)}; }
    constexpr Color operator*(Color o) const { return {Mul(r, o.r), Mul(g, o.g), Mul(b, o.b), Mul(a, o.a)}; }
    // Multiplies the colour channels only (a pressed or disabled look), alpha stays.
    constexpr Color Shaded(float factor) const {
        return {ToByte(r * factor), ToByte(g * factor), ToByte(b * factor), a};
    }
    constexpr bool operator==(const Color&) const = default;

private:
    static constexpr uint8_t ToByte(float v) { return uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); }
    static constexpr uint8_t Mul(uint8_t x, uint8_t y) { return uint8_t((x * y + 127) / 255); }
};

// The colour a fraction `t` (0..1) of the way from `a` to `b`, each channel rounded to the nearest.
inline Color Lerp(Color a, Color b, float t) {
    const auto channel = [t](uint8_t x, uint8_t y) {
        return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Relative luminance (sRGB) and the contrast ratio of two colours, as WCAG defines them.
double Luminance(Color c);
double ContrastRatio(Color a, Color b);
// `text` darkened (on a light background) or lightened (on a dark one) just enough to read at
// `least` : 1 on `background`, keeping its hue and alpha.
Color ReadableOn(Color text, Color background, double least = 4.6);

}  // namespace engine
