#include "presentation/EffectCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// 1 inside, 0 outside, a linear ramp `softness` pixels wide around the edge (distance 0).
float EdgeCoverage(float distance, float softness) {
    return Clamp01(0.5f - distance / std::max(softness, 1.0f));
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Distance from p to the segment a-b, and where along it (0 at a, 1 at b) the nearest point lies.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float& along) {
    const Vec2 ab = b - a;
    const float lengthSquared = std::max(Dot(ab, ab), 1e-6f);
    along = Clamp01(Dot(p - a, ab) / lengthSquared);
    return (p - (a + ab * along)).Length();
}

// Exact distance to a heart of unit size whose lobes are at the top (y down), from the
// well-known construction of two circles and a rotated square.
float HeartDistance(Vec2 p) {
    p.x = std::fabs(p.x);
    p.y = -p.y + 0.5f;  // move the cusp to the origin and flip to y up
    if (p.y + p.x > 1.0f) {
        const Vec2 d = p - Vec2{0.25f, 0.75f};
        return d.Length() - std::sqrt(2.0f) / 4.0f;
    }
    const Vec2 a = p - Vec2{0.0f, 1.0f};
    const float m = 0.5f * std::max(p.x + p.y, 0.0f);
    const Vec2 b = p - Vec2{m, m};
    const float d = std::sqrt(std::min(Dot(a, a), Dot(b, b)));
    return (p.x > p.y ? 1.0f : -1.0f) * d;
}

}  // namespace

EffectCanvas::EffectCanvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

void EffectCanvas::Shade(engine::RectF bounds, const Coverage& coverage, engine::Color color, Blend blend) {
    const int x0 = std::max(0, int(std::floor(bounds.x)));
    const int y0 = std::max(0, int(std::floor(bounds.y)));
    const int x1 = std::min(width_, int(std::ceil(bounds.x + bounds.w)) + 1);
    const int y1 = std::min(height_, int(std::ceil(bounds.y + bounds.h)) + 1);
    const float alpha = color.a / 255.0f;
    const float r = color.r / 255.0f * alpha;
    const float g = color.g / 255.0f * alpha;
    const float b = color.b / 255.0f * alpha;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float c = coverage({x + 0.5f, y + 0.5f});
            if (c <= 0.0f) continue;
            Pixel& px = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            if (blend == Blend::Light) {
                px.r += r * c;
                px.g += g * c;
                px.b += b * c;
                px.a += alpha * c;
            } else {
                const float keep = 1.0f - alpha * c;
                px.r = r * c + px.r * keep;
                px.g = g * c + px.g * keep;
                px.b = b * c + px.b * keep;
                px.a = alpha * c + px.a * keep;
            }
        }
    }
}

void EffectCanvas::Disc(Vec2 center, float radius, engine::Color color, float softness, Blend blend) {
    const float reach = radius + softness;
    Shade(
        {center.x - reach, center.y - reach, 2 * reach, 2 * reach},
        [=](Vec2 p) { return EdgeCoverage((p - center).Length() - radius, softness); }, color, blend);
}

void EffectCanvas::Glow(Vec2 center, float radius, engine::Color color, float strength) {
    if (radius <= 0.0f) return;
    Shade(
        {center.x - radius, center.y - radius, 2 * radius, 2 * radius},
        [=](Vec2 p) {
            const float t = Clamp01(1.0f - (p - center).Length() / radius);
            return strength * t * t * t;  // a cubic fall-off reads as light, not as a disc
        },
        color, Blend::Light);
}

void EffectCanvas::Ring(Vec2 center, float radius, float width, engine::Color color, float softness,
                        Blend blend) {
    const float reach = radius + width + softness;
    Shade(
        {center.x - reach, center.y - reach, 2 * reach, 2 * reach},
        [=](Vec2 p) {
            return EdgeCoverage(std::fabs((p - center).Length() - radius) - width * 0.5f, softness);
        },
        color, blend);
}

void EffectCanvas::Stroke(Vec2 a, Vec2 b, float widthA, float widthB, engine::Color color, float softness,
                          Blend blend) {
    const float reach = std::max(widthA, widthB) * 0.5f + softness;
    const engine::RectF bounds{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach,
                               std::fabs(a.x - b.x) + 2 * reach, std::fabs(a.y - b.y) + 2 * reach};
    Shade(
        bounds,
        [=](Vec2 p) {
            float along = 0.0f;
            const float d = SegmentDistance(p, a, b, along);
            const float halfWidth = 0.5f * (widthA + (widthB - widthA) * along);
            return EdgeCoverage(d - halfWidth, softness);
        },
        color, blend);
}

void EffectCanvas::Heart(Vec2 center, float size, engine::Color color, Blend blend) {
    const float reach = size;
    Shade(
        {center.x - reach, center.y - reach, 2 * reach, 2 * reach},
        [=](Vec2 p) { return EdgeCoverage(HeartDistance((p - center) * (1.0f / size)) * size, 1.0f); }, color,
        blend);
}

void EffectCanvas::Twinkle(Vec2 center, float length, float angle, engine::Color color) {
    for (int arm = 0; arm < 4; ++arm) {
        const float a = angle + float(arm) * 1.5707964f;
        const Vec2 tip = center + Vec2{std::cos(a), std::sin(a)} * length;
        Stroke(center, tip, length * 0.22f, 0.0f, color, 1.0f, Blend::Light);
    }
    Glow(center, length * 0.7f, color, 0.8f);
}

float EffectCanvas::EdgeFade(int x, int y) const {
    // Whatever flies out of the frame dissolves before it reaches the border, so no particle is
    // ever cut off by a straight edge on screen.
    constexpr float kBorder = 12.0f;
    const float nearest = float(std::min({x, y, width_ - 1 - x, height_ - 1 - y}));
    return Clamp01(nearest / kBorder);
}

engine::SurfacePtr EffectCanvas::ToSurface() const {
    engine::SurfacePtr surface = engine::MakeArgbSurface(width_, height_);
    if (!surface) return nullptr;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width_; ++x) {
            const Pixel& px = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            if (px.a <= 1e-4f) {
                row[x] = 0;
                continue;
            }
            // Colour is the alpha-weighted mix of what was laid down; light piled up past full
            // cover turns the core white, as an over-exposed flash does.
            const float hot = Clamp01((px.a - 1.0f) * 0.5f);
            const auto channel = [&](float premultiplied) {
                const float mixed = Clamp01(premultiplied / px.a);
                return uint32_t(std::lround((mixed + (1.0f - mixed) * hot) * 255.0f));
            };
            const uint32_t alpha = uint32_t(std::lround(Clamp01(px.a) * EdgeFade(x, y) * 255.0f));
            row[x] = (alpha << 24) | (channel(px.r) << 16) | (channel(px.g) << 8) | channel(px.b);
        }
    }
    return surface;
}
