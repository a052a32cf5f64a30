#pragma once
// A small software canvas on which the effect frames are painted at start-up. Every shape is a
// distance field, so edges are anti-aliased at any size and soft glows cost nothing extra.
// Pixels are premultiplied floats: "light" adds (sparks and flashes brighten what lies below, as
// they would on screen) and "paint" covers (smoke, droplets). The result is a straight-alpha
// ARGB surface, ready for the renderer.

#include "engine/media/Color.h"
#include "engine/media/Geometry.h"
#include "engine/media/SdlHandles.h"

#include <functional>
#include <vector>

class EffectCanvas {
public:
    enum class Blend { Paint, Light };

    EffectCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // A filled circle whose edge fades over `softness` pixels (at least one, for anti-aliasing).
    void Disc(engine::Vec2 center, float radius, engine::Color color, float softness = 1.0f,
              Blend blend = Blend::Paint);
    // A round light that falls off smoothly to nothing at `radius`.
    void Glow(engine::Vec2 center, float radius, engine::Color color, float strength = 1.0f);
    void Ring(engine::Vec2 center, float radius, float width, engine::Color color, float softness = 1.0f,
              Blend blend = Blend::Light);
    // A line from a to b whose width runs from widthA to widthB, with round ends.
    void Stroke(engine::Vec2 a, engine::Vec2 b, float widthA, float widthB, engine::Color color,
                float softness = 1.0f, Blend blend = Blend::Light);
    // A heart centred on `center`, `size` pixels wide.
    void Heart(engine::Vec2 center, float size, engine::Color color, Blend blend = Blend::Paint);
    // A four-pointed star (a twinkle) with arms of `length`, turned by `angle` radians.
    void Twinkle(engine::Vec2 center, float length, float angle, engine::Color color);

    engine::SurfacePtr ToSurface() const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;
    };
    // Coverage in [0, 1] of the pixel centre p.
    using Coverage = std::function<float(engine::Vec2 p)>;

    float EdgeFade(int x, int y) const;
    void Shade(engine::RectF bounds, const Coverage& coverage, engine::Color color, Blend blend);

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};
