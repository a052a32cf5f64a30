/*
 * Paints the frames of each effect in code instead of loading pictures. A kind is looked up as a
 * recipe, a frame count plus a paint function, and PaintFrames runs that function once per frame
 * on a fresh canvas with a time t between 0 and 1. The archetype painters derive everything from
 * t, the frame number, a palette and a seed. Those with scattered particles restart the generator
 * in each frame, so a particle keeps its path while only t moves it. That makes the number and
 * order of random draws part of the look.
 */
#include "presentation/EffectArt.h"

#include "presentation/EffectCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace {

using engine::Color;
using engine::Vec2;
using Blend = EffectCanvas::Blend;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec2 kCenter{EffectArt::kFrameSize * 0.5f, EffectArt::kFrameSize * 0.5f};

// Particle layouts come from here, never from the rules' random sources: painting must not move
// the game's random stream.
class Scatter {
public:
    // The multiplier spreads neighbouring seeds far apart. The added 1 gives seed 0 a usable
    // state, because a zero state would stay zero through every shift and xor.
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // One xorshift step. Only the low 24 bits are used, as many as a float holds exactly, so the
    // result runs from 0 to 1 with both ends possible.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ & 0xFFFFFF) / float(0xFFFFFF);
    }
    // Each call uses up one draw. Adding, removing or reordering calls in a painter changes the
    // layout of everything drawn after it.
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Cubic ease: fast at first, slow at the end. Halfway through time it is already at 1 - 0.125 =
// 0.875. Input outside 0 to 1 is clamped, so callers may pass times that have not begun or have
// run over.
float EaseOut(float t) {
    const float u = 1.0f - Clamp01(t);
    return 1.0f - u * u * u;
}
// Fades in over the first `in` and out over the last `out` of the animation.
float InOut(float t, float in, float out) {
    // The smaller of the two ramps wins. With in 0.15 and out 0.25, t = 0.1 gives min(0.67, 3.6) =
    // 0.67. The 1e-3 floor keeps a zero ramp length from dividing by zero.
    return Clamp01(std::min(t / std::max(in, 1e-3f), (1.0f - t) / std::max(out, 1e-3f)));
}
// Canvas y grows downwards, so an angle of pi/2 points down, -pi/2 points up, and growing angles
// turn clockwise on screen.
Vec2 Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}
Color Faded(Color c, float alpha) {
    return c.ScaledAlpha(Clamp01(alpha));
}

struct Palette {
    Color core;   // the hottest, brightest part
    Color glow;   // the light around it
    Color shade;  // bodies: smoke, droplets
};

constexpr Palette kSteel{Color::Hex(0xFFFFFF), Color::Hex(0x9CC8FF), Color::Hex(0x5A6B8C)};
constexpr Palette kFire{Color::Hex(0xFFF3B0), Color::Hex(0xFF7A1A), Color::Hex(0xB8321A)};
constexpr Palette kElectric{Color::Hex(0xF2FFFF), Color::Hex(0x3FE0FF), Color::Hex(0x2A6FD6)};
constexpr Palette kWater{Color::Hex(0xE8FAFF), Color::Hex(0x3FA9FF), Color::Hex(0x1E6FD0)};
constexpr Palette kEnergy{Color::Hex(0xFFFFE0), Color::Hex(0xFFD23F), Color::Hex(0xE09A10)};
constexpr Palette kAcid{Color::Hex(0xF4FFD0), Color::Hex(0x9BE83A), Color::Hex(0x4E9A1C)};
constexpr Palette kPurple{Color::Hex(0xFBE8FF), Color::Hex(0xC05CFF), Color::Hex(0x6D2AA8)};
constexpr Palette kSmoke{Color::Hex(0xF2F2F2), Color::Hex(0xBDBDBD), Color::Hex(0x7A7A80)};
constexpr Palette kGreenSmoke{Color::Hex(0xEFFFE6), Color::Hex(0x8FE07A), Color::Hex(0x3F8F3A)};
constexpr Palette kRedSmoke{Color::Hex(0xFFE6E0), Color::Hex(0xFF6A55), Color::Hex(0xA3262A)};
constexpr Palette kDust{Color::Hex(0xFFF1DC), Color::Hex(0xD9B68A), Color::Hex(0x9C7A55)};
constexpr Palette kLove{Color::Hex(0xFFE3EE), Color::Hex(0xFF6FA5), Color::Hex(0xE8336F)};

// ---- Archetypes: each paints the moment t in [0, 1] of its animation ------------------------

// A curved cut across the slot: the edge sweeps in fast as a thin crescent, its glowing trail
// catches up and the cut fades where it was made.
void PaintSlash(EffectCanvas& c, float t, const Palette& p, float tilt, Vec2 offset, bool jagged) {
    // Outside its own time a cut paints nothing. Recipes rely on this to delay or shorten a layer
    // by shifting and clamping t.
    if (t <= 0.0f || t >= 1.0f) return;
    const float radius = 60.0f;
    const Vec2 pivot =
        kCenter + offset + Direction(tilt + kPi * 0.5f) * 50.0f;  // arc's middle near the centre
    // The sweep of 1.9 radians is centred on tilt - pi/2, which points from the pivot back through
    // the centre. The arc's middle therefore lies 60 - 50 = 10 units beyond the centre, and the
    // edge passes it travelling in the direction of tilt.
    const float sweepFrom = tilt - kPi * 0.5f - 0.95f;
    const float sweep = 1.9f;
    // The edge finishes its sweep at t = 0.4. The tail sets off at 0.15 and stops at 0.6 of the
    // arc, so a remnant is left to fade. At t = 0.2 the visible part runs from about 0.10 to 0.875
    // of the sweep.
    const float head = EaseOut(t / 0.4f);
    const float tail = 0.6f * EaseOut((t - 0.15f) / 0.85f);
    const float fade = 1.0f - 0.8f * Clamp01((t - 0.45f) / 0.55f);
    constexpr int kSteps = 32;
    Vec2 previous{};
    for (int i = 0; i <= kSteps; ++i) {
        const float u = float(i) / kSteps;             // along the visible part, tail to head
        const float along = tail + (head - tail) * u;  // along the whole sweep
        const Vec2 point = pivot + Direction(sweepFrom + sweep * along) * radius;
        if (i > 0) {
            // A crescent: sharp at both ends, widest a little behind the edge.
            const float body = std::pow(std::sin(kPi * u), 0.8f) * (0.35f + 0.65f * u);
            // A short remnant thins with its length instead of piling up into a blob.
            const float width = 9.0f * body * fade;
            c.Stroke(previous, point, width * 2.6f + 2.0f, width * 2.6f + 2.0f, Faded(p.glow, 0.35f * fade),
                     4.0f);
            c.Stroke(previous, point, width, width, Faded(p.core, fade), 1.0f);
        }
        previous = point;
    }
    const Vec2 edge = pivot + Direction(sweepFrom + sweep * head) * radius;
    c.Twinkle(edge, 9.0f * (1.0f - t), t * 3.0f, Faded(p.core, fade));
    if (!jagged) return;
    // Electricity crackles along the cut: short zigzags jumping off the arc.
    for (int k = 0; k < 4; ++k) {
        const float along = tail + (head - tail) * (0.2f + 0.2f * k);
        const float angle = sweepFrom + sweep * along;
        Vec2 from = pivot + Direction(angle) * radius;
        for (int j = 0; j < 3; ++j) {
            const float side = ((j + k) % 2 ? 1.0f : -1.0f) * 5.0f;
            const Vec2 to =
                from + Direction(angle) * (7.0f + 2.0f * k) + Direction(angle + kPi * 0.5f) * side;
            c.Stroke(from, to, 2.0f, 1.5f, Faded(p.core, fade), 1.0f);
            c.Stroke(from, to, 6.0f, 4.0f, Faded(p.glow, 0.4f * fade), 2.0f);
            from = to;
        }
    }
}

// A hit: a flash, a shock ring and sparks flying out.
void PaintBurst(EffectCanvas& c, float t, const Palette& p, Vec2 at, float size, uint32_t seed) {
    // As with the slash, a time of 0 or 1 means not begun or already over, so a clamped, shifted t
    // hides the burst.
    if (t <= 0.0f || t >= 1.0f) return;
    const float grow = EaseOut(t);
    const float fade = 1.0f - t;
    c.Glow(at, size * (0.45f + 0.35f * grow), p.glow, 1.4f * fade * fade);
    c.Disc(at, size * 0.16f * (1.0f - grow) + 1.0f, Faded(p.core, fade), 3.0f, Blend::Light);
    // For size 56 the ring grows from about 7 to about 41 units while it thins and fades.
    c.Ring(at, size * (0.12f + 0.62f * grow), 7.0f * fade + 1.0f, Faded(p.glow, 0.9f * fade), 2.0f);
    Scatter scatter(seed);
    constexpr int kSparks = 11;
    for (int i = 0; i < kSparks; ++i) {
        // Each spark has its own eleventh of the circle and strays at most 0.3 of that share, so
        // neighbours keep at least 0.4 of a share between them and no side is left bare.
        const float angle = (float(i) + scatter.Range(-0.3f, 0.3f)) * 2.0f * kPi / kSparks;
        const float reach = size * scatter.Range(0.55f, 0.95f);
        const Vec2 dir = Direction(angle);
        // A spark leaves the edge of the flash and flies out by its reach, slowing with the ease.
        // Its streak shortens at the same time, from 0.28 of the size down to nothing.
        const float r0 = size * 0.12f + reach * grow;
        const float length = size * 0.28f * fade;
        c.Stroke(at + dir * r0, at + dir * (r0 + length), 4.5f * fade + 0.8f, 0.0f, Faded(p.core, fade),
                 1.0f);
        c.Stroke(at + dir * r0, at + dir * (r0 + length), 9.0f * fade, 0.0f, Faded(p.glow, 0.5f * fade),
                 2.0f);
    }
}

// Two rings widening out of the centre with beads of light riding on the first.
void PaintRings(EffectCanvas& c, float t, const Palette& p) {
    for (int k = 0; k < 2; ++k) {
        // Each ring lives for 0.78 of the animation. The first runs from 0 to 0.78, the second
        // from 0.22 to 1, so they overlap in the middle.
        const float local = Clamp01((t - 0.22f * k) / 0.78f);
        if (local <= 0.0f || local >= 1.0f) continue;
        const float radius = 10.0f + 46.0f * EaseOut(local);
        const float fade = 1.0f - local;
        c.Ring(kCenter, radius, 12.0f * fade + 2.0f, Faded(p.glow, 0.45f * fade), 5.0f);
        c.Ring(kCenter, radius, 3.5f * fade + 1.0f, Faded(p.core, fade), 1.0f);
        if (k == 0) {
            for (int i = 0; i < 6; ++i) {
                // Six beads sit 60 degrees apart and turn together by 1.6 radians over the ring's
                // life.
                const float angle = i * kPi / 3.0f + local * 1.6f;
                c.Glow(kCenter + Direction(angle) * radius, 9.0f * fade + 2.0f, p.core, 1.2f * fade);
            }
        }
    }
    c.Glow(kCenter, 34.0f * (1.0f - t), p.glow, 0.7f * (1.0f - t));
}

// Soft puffs rolling outwards; `flash` adds the fireball at the start of an explosion.
void PaintSmoke(EffectCanvas& c, float t, const Palette& p, uint32_t seed, float spread, bool flash,
                bool low) {
    Scatter scatter(seed);
    constexpr int kPuffs = 9;
    const float grow = EaseOut(t);
    // A fractional power needs a base that is not negative, so t must not exceed 1 here.
    const float fade = std::pow(1.0f - t, 1.3f);
    const Vec2 origin = low ? kCenter + Vec2{0.0f, 22.0f} : kCenter;
    for (int i = 0; i < kPuffs; ++i) {
        float angle = (float(i) + scatter.Range(-0.35f, 0.35f)) * 2.0f * kPi / kPuffs;
        // This replaces the angle only after its random number was drawn, so distance and radius
        // get the same draws in both modes. The nine puffs fan over the upper half, from 190 to
        // 350 degrees, with the fifth going straight up.
        if (low) angle = kPi + (float(i) + 0.5f) * kPi / kPuffs;  // dust stays on the ground, rising
        const float distance = spread * scatter.Range(0.6f, 1.0f) * grow;
        const float radius = scatter.Range(14.0f, 22.0f) * (0.45f + 0.55f * grow) * (low ? 0.8f : 1.0f);
        const Vec2 at = origin + Direction(angle) * distance + Vec2{0.0f, -10.0f * t};
        c.Disc(at, radius, Faded(p.shade, 0.85f * fade), 7.0f);
        // A smaller, lighter disc shifted up and to the left gives each puff a lit side.
        c.Disc(at + Vec2{-radius * 0.25f, -radius * 0.3f}, radius * 0.6f, Faded(p.glow, 0.7f * fade), 6.0f);
    }
    if (flash) {
        // The fireball has cooled completely by t = 1 / 2.2, about 0.45. In an eight-frame
        // explosion that leaves it visible in the first four frames.
        const float heat = Clamp01(1.0f - t * 2.2f);
        c.Glow(origin, 40.0f + 20.0f * grow, p.glow, 1.6f * heat);
        c.Disc(origin, 16.0f * heat + 1.0f, Faded(p.core, heat), 6.0f, Blend::Light);
    }
}

enum class Mote { Bubble, Flame, Sparkle, Arrow };

// Particles rising from the bottom of the slot and fading at the top.
void PaintRise(EffectCanvas& c, float t, const Palette& p, Mote mote, uint32_t seed) {
    Scatter scatter(seed);
    constexpr int kMotes = 8;
    for (int i = 0; i < kMotes; ++i) {
        const float x = kCenter.x + scatter.Range(-38.0f, 38.0f);
        // A negative delay puts a mote on its way before the animation begins: at -0.15 it has
        // covered 23 percent of its climb at t = 0. The latest start, 0.3, ends at 0.95, so every
        // mote finishes in time.
        const float delay = scatter.Range(-0.15f, 0.3f);
        const float size = scatter.Range(0.7f, 1.2f);
        const float progress = Clamp01((t - delay) / 0.65f);
        // Skip only after all three draws of this mote. Skipping earlier would shift the random
        // numbers of the motes behind it, and they would jump from frame to frame.
        if (progress <= 0.0f || progress >= 1.0f) continue;
        const float alpha = std::sin(kPi * progress);
        // The mote climbs from y 108 to 24 while swaying 5 units to either side. Adding i to the
        // phase keeps the motes from swaying in step.
        const Vec2 at{x + 5.0f * std::sin(progress * 6.0f + i), 108.0f - 84.0f * progress};
        switch (mote) {
            case Mote::Bubble:
                c.Ring(at, 7.0f * size, 2.0f, Faded(p.core, alpha), 1.0f);
                c.Disc(at, 7.0f * size, Faded(p.glow, 0.25f * alpha), 1.0f, Blend::Light);
                c.Disc(at + Vec2{-2.5f, -2.5f} * size, 1.8f * size, Faded(p.core, alpha), 1.0f, Blend::Light);
                break;
            case Mote::Flame:
                c.Glow(at, 18.0f * size, p.glow, 0.8f * alpha);
                // The stroke narrows to nothing at its upper end, which makes a pointed tongue of
                // flame. The shorter, thinner core stroke goes over it.
                c.Stroke(at, at + Vec2{0.0f, -20.0f * size}, 13.0f * size, 0.0f, Faded(p.glow, alpha), 2.0f,
                         Blend::Paint);
                c.Stroke(at + Vec2{0.0f, 2.0f}, at + Vec2{0.0f, -11.0f * size}, 6.0f * size, 0.0f,
                         Faded(p.core, alpha), 1.5f);
                break;
            case Mote::Sparkle:
                c.Twinkle(at, 10.0f * size * alpha + 2.0f, progress * 2.0f, Faded(p.core, alpha));
                c.Glow(at, 14.0f * size, p.glow, 0.7f * alpha);
                break;
            case Mote::Arrow: {
                const Color body = Faded(p.glow, alpha);
                const float s = 9.0f * size;
                // Two strokes meet at the mote's position from below left and below right, forming
                // a chevron that points up.
                c.Stroke(at + Vec2{-s, s * 0.8f}, at, 5.0f, 5.0f, body, 1.0f);
                c.Stroke(at + Vec2{s, s * 0.8f}, at, 5.0f, 5.0f, body, 1.0f);
                c.Glow(at, 12.0f * size, p.core, 0.6f * alpha);
                break;
            }
        }
    }
}

// A bolt from the sky: a jagged main stroke with branches that flickers and strikes the centre.
void PaintBolt(EffectCanvas& c, float t, int frame, const Palette& p, uint32_t seed) {
    static constexpr float kFlicker[] = {1.0f, 0.55f, 1.0f, 0.85f, 0.4f, 0.7f, 0.25f, 0.1f};
    // One brightness per frame. An animation longer than eight frames would stay at the last,
    // nearly dark value.
    const float strength = kFlicker[std::min(frame, 7)];
    // Frames 0 and 1 share a path, 2 and 3 the next, so eight frames show four different bolts.
    Scatter scatter(seed + uint32_t(frame / 2));  // the path jumps every second frame
    const Vec2 strike = kCenter + Vec2{0.0f, 14.0f};
    constexpr int kSegments = 7;
    Vec2 previous{kCenter.x + scatter.Range(-18.0f, 18.0f), -4.0f};
    for (int i = 1; i <= kSegments; ++i) {
        const float u = float(i) / kSegments;
        // Each joint wanders up to 16 units sideways from the one before, while the height falls
        // in equal steps from just above the canvas to the strike point.
        Vec2 point{previous.x + scatter.Range(-16.0f, 16.0f), -4.0f + (strike.y + 4.0f) * u};
        if (i == kSegments) point = strike;
        // The pull towards the target grows with the square of the way down: 2 percent at the
        // first joint, 33 at the fourth, 73 at the sixth. The corrected point is the start of the
        // next step, so the pulls add up.
        point.x = point.x * (1.0f - u * u) + strike.x * u * u;  // converge on the target
        c.Stroke(previous, point, 14.0f, 14.0f, Faded(p.glow, 0.45f * strength), 5.0f);
        c.Stroke(previous, point, 4.0f, 4.0f, Faded(p.core, strength), 1.0f);
        if (i == 3 || i == 5) {
            // Braces evaluate from left to right, so the sideways draw comes before the downward
            // one. Parentheses would not guarantee that order, and the layout depends on it.
            const Vec2 branch = point + Vec2{scatter.Range(-26.0f, 26.0f), scatter.Range(10.0f, 22.0f)};
            c.Stroke(point, branch, 3.0f, 0.5f, Faded(p.core, 0.8f * strength), 1.0f);
            c.Stroke(point, branch, 8.0f, 2.0f, Faded(p.glow, 0.35f * strength), 3.0f);
        }
        previous = point;
    }
    c.Glow(strike, 40.0f, p.glow, 1.3f * strength);
    c.Ring(strike, 8.0f + 40.0f * EaseOut(t), 5.0f * (1.0f - t) + 1.0f, Faded(p.core, 1.0f - t), 2.0f);
}

// A big heart pops up, two small ones float away.
void PaintHearts(EffectCanvas& c, float t, const Palette& p) {
    // The heart overshoots to 1.15 of its size at t = 0.35 and settles back to 1 by 0.55.
    const float pop = t < 0.35f ? EaseOut(t / 0.35f) * 1.15f : 1.15f - 0.15f * Clamp01((t - 0.35f) / 0.2f);
    const float fade = 1.0f - Clamp01((t - 0.7f) / 0.3f);
    const Vec2 at = kCenter + Vec2{0.0f, -10.0f * t};
    c.Glow(at, 56.0f * pop, p.glow, 0.7f * fade);
    // The larger, darker heart shows as a rim around the lighter one painted over it.
    c.Heart(at, 52.0f * pop, Faded(p.shade, fade));
    c.Heart(at + Vec2{-2.0f, -3.0f}, 40.0f * pop, Faded(p.glow, fade));
    c.Disc(at + Vec2{-11.0f, -9.0f} * pop, 5.0f * pop, Faded(p.core, 0.9f * fade), 2.0f, Blend::Light);
    for (int side = -1; side <= 1; side += 2) {
        const float local = Clamp01((t - 0.15f) / 0.85f);
        if (local <= 0.0f) continue;
        // Each small heart drifts from 22 to 38 units off to its side and climbs from 20 below the
        // centre to 40 above it.
        const Vec2 small = kCenter + Vec2{side * (22.0f + 16.0f * local), 20.0f - 60.0f * local};
        c.Heart(small, 18.0f, Faded(p.glow, std::sin(kPi * local)));
    }
}

// Droplets thrown up and out, falling back under gravity, and a splash ring where they left.
void PaintSplash(EffectCanvas& c, float t, const Palette& p, uint32_t seed) {
    Scatter scatter(seed);
    const Vec2 origin = kCenter + Vec2{0.0f, 18.0f};
    constexpr int kDrops = 12;
    const float time = t * 1.1f;  // seconds of flight the animation covers
    const float gravity = 110.0f;
    const float fade = 1.0f - Clamp01((t - 0.55f) / 0.45f);
    for (int i = 0; i < kDrops; ++i) {
        // Straight up, give or take 1.1 radians, about 63 degrees, so every drop starts out
        // rising.
        const float angle = -kPi * 0.5f + scatter.Range(-1.1f, 1.1f);
        const float speed = scatter.Range(48.0f, 86.0f);
        const Vec2 velocity = Direction(angle) * speed;
        // Plain throwing motion, with gravity added because y grows downwards. A drop thrown
        // straight up at 60 peaks after 60 / 110 = 0.55 seconds and is back at its starting height
        // after 1.09, just inside the 1.1 covered.
        const Vec2 at = origin + velocity * time + Vec2{0.0f, 0.5f * gravity * time * time};
        const Vec2 moving = velocity + Vec2{0.0f, gravity * time};
        const float radius = scatter.Range(4.0f, 7.0f);
        // The tail reaches back along the current motion by 0.06 seconds of flight, 3.6 units at
        // speed 60. A drop almost at rest at its peak gets none. The stroke widens from the tail
        // to the drop, giving a teardrop.
        const Vec2 back = at - moving * (0.06f * (moving.Length() > 1.0f ? 1.0f : 0.0f));
        c.Stroke(back, at, radius * 0.6f, radius * 2.0f, Faded(p.shade, 0.9f * fade), 1.0f, Blend::Paint);
        c.Disc(at + Vec2{-1.0f, -1.0f}, radius * 0.45f, Faded(p.core, fade), 1.0f, Blend::Light);
    }
    const float ring = EaseOut(t);
    c.Ring(origin, 8.0f + 38.0f * ring, 4.0f * (1.0f - ring) + 1.0f, Faded(p.glow, 1.0f - t), 2.0f);
    c.Glow(origin, 30.0f, p.glow, 0.8f * (1.0f - t));
}

// A twinkling star that flares, turns and dies, with little ones around it.
void PaintBlink(EffectCanvas& c, float t, const Palette& p) {
    const float flare = std::sin(kPi * t);
    c.Glow(kCenter, 50.0f * flare + 4.0f, p.glow, 1.1f * flare);
    c.Twinkle(kCenter, 46.0f * flare + 2.0f, t * kPi * 0.5f, p.core);
    static constexpr Vec2 kSmall[] = {{-34.0f, -26.0f}, {30.0f, -32.0f}, {26.0f, 30.0f}, {-28.0f, 28.0f}};
    for (int i = 0; i < 4; ++i) {
        // The small stars start 0.12 apart and live for 0.6 each, so the fourth runs from 0.36 to
        // 0.96.
        const float local = Clamp01((t - 0.12f * i) / 0.6f);
        const float s = std::sin(kPi * local);
        // The check drops stars that have not started or are over, when the sine is zero or a
        // rounding error away from it. The negative angle turns them against the big star.
        if (s > 0.0f) c.Twinkle(kCenter + kSmall[i], 14.0f * s, -t * kPi, Faded(p.core, s));
    }
}

// Flames pouring from the left across the slot, widening and turning to smoke as they cool.
void PaintBreath(EffectCanvas& c, float t, const Palette& p, uint32_t seed) {
    Scatter scatter(seed);
    constexpr int kPuffs = 30;
    const Vec2 mouth{4.0f, kCenter.y - 6.0f};
    for (int i = 0; i < kPuffs; ++i) {
        // Puffs are born throughout the first 0.6 of the animation, some just before it starts,
        // and live for 0.5, so the stream is already flowing at t = 0. Both draws come before the
        // skip below, which keeps the other puffs in place.
        const float born = scatter.Range(-0.1f, 0.6f);
        const float spreadAngle = scatter.Range(-0.3f, 0.3f);
        const float age = Clamp01((t - born) / 0.5f);
        if (age <= 0.0f || age >= 1.0f) continue;
        const Vec2 at =
            mouth + Direction(spreadAngle + 0.1f) * (104.0f * EaseOut(age)) + Vec2{0.0f, -12.0f * age};
        const float radius = 7.0f + 15.0f * age;
        // Opacity starts at about 0.31 instead of nothing, peaks near age 0.36 and is gone by age
        // 0.82. The min stops the sine from running on into negative values.
        const float alpha = std::sin(kPi * std::min(1.0f, age * 1.1f + 0.1f));
        // Up to age 0.6 a puff burns in the given palette. After that it is a plain disc in the
        // smoke colour, whatever palette was passed.
        if (age < 0.6f) {
            c.Glow(at, radius * 1.8f, p.glow, 0.8f * alpha);
            c.Disc(at, radius * 0.8f, Faded(p.glow, 0.8f * alpha), 4.0f);
            c.Disc(at, radius * 0.45f, Faded(p.core, alpha), 3.0f, Blend::Light);
        } else {
            c.Disc(at, radius, Faded(kSmoke.shade, 0.55f * alpha), 7.0f);
        }
    }
}

// Flames licking under the slot and steam rising from it.
void PaintCook(EffectCanvas& c, float t, int frame, const Palette& p) {
    for (int i = 0; i < 3; ++i) {
        // Flicker depends on the frame number, not on t, so the flames jump from frame to frame.
        // It stays between 0.6 and 1, and the i term gives each flame its own rhythm.
        const float flicker = 0.8f + 0.2f * std::sin(frame * 2.1f + i * 1.7f);
        const float alive = InOut(t, 0.15f, 0.25f);
        const Vec2 base{kCenter.x + (i - 1) * 26.0f, 112.0f};
        const float height = 34.0f * flicker * alive;
        c.Glow(base + Vec2{0.0f, -height * 0.4f}, 26.0f, p.glow, 0.9f * alive);
        c.Stroke(base, base + Vec2{0.0f, -height}, 20.0f * alive, 0.0f, Faded(p.glow, alive), 2.0f,
                 Blend::Paint);
        c.Stroke(base, base + Vec2{0.0f, -height * 0.55f}, 9.0f * alive, 0.0f, Faded(p.core, alive), 1.5f);
    }
    for (int i = 0; i < 3; ++i) {
        // Steam puffs start at 0.1, 0.28 and 0.46, from left to right, and each takes 0.6 to rise.
        const float local = Clamp01((t - 0.1f - 0.18f * i) / 0.6f);
        if (local <= 0.0f || local >= 1.0f) continue;
        const Vec2 at{kCenter.x + (i - 1) * 22.0f + 6.0f * std::sin(local * 7.0f), 60.0f - 50.0f * local};
        c.Disc(at, 8.0f + 10.0f * local, Faded(Color::Hex(0xFFFFFF), 0.45f * std::sin(kPi * local)), 7.0f);
    }
}

// ---- The recipe of each kind ----------------------------------------------------------------

struct Recipe {
    // Zero frames with an empty paint function means the kind has no pictures. The function must
    // not be called then, and PaintFrames never does, because its loop runs zero times.
    int frames = 0;
    std::function<void(EffectCanvas&, float t, int frame)> paint;
};

Recipe RecipeFor(Effect kind) {
    // The seed comes from the kind alone, so an effect looks the same every time it is painted.
    // Consecutive kinds lie 7919 apart, leaving room for the small offsets that second layers and
    // the bolt add. The lambdas copy the seed because they outlive this call.
    const uint32_t seed = uint32_t(ToInt(kind)) * 7919u;
    switch (kind) {
        case Effect::Blade:
            return {6, [](EffectCanvas& c, float t, int) { PaintSlash(c, t, kSteel, -0.6f, {}, false); }};
        case Effect::Double_Blade:
            return {7, [](EffectCanvas& c, float t, int) {
                        PaintSlash(c, Clamp01(t * 1.3f), kSteel, -0.6f, {}, false);
                        // The second cut waits until t = 0.25 and crosses the first, running right
                        // to left. Of the seven frames it appears from the third on, and the first
                        // cut is over before the last.
                        PaintSlash(c, Clamp01((t - 0.25f) * 1.3f), kSteel, 0.6f + kPi, {}, false);
                    }};
        case Effect::Fire_Blade:
            return {6, [](EffectCanvas& c, float t, int) {
                        PaintSlash(c, t, kFire, -0.6f, {}, false);
                        c.Glow(kCenter, 40.0f, kFire.glow, 0.5f * std::sin(kPi * t));
                    }};
        case Effect::Electric_Blade:
            return {6, [seed](EffectCanvas& c, float t, int) {
                        PaintSlash(c, t, kElectric, -0.6f, {}, true);
                        // The burst waits for the cut to be well under way: it is missing from the
                        // first two frames and has only just begun in the third, where t = 0.39
                        // gives 0.064.
                        PaintBurst(c, Clamp01((t - 0.35f) * 1.6f), kElectric, kCenter, 34.0f, seed);
                    }};
        case Effect::WaterS:
            return {7, [seed](EffectCanvas& c, float t, int) { PaintSplash(c, t, kWater, seed); }};
        case Effect::Water_Up:
            return {7,
                    [seed](EffectCanvas& c, float t, int) { PaintRise(c, t, kWater, Mote::Bubble, seed); }};
        case Effect::Water_Circle:
            return {7, [](EffectCanvas& c, float t, int) { PaintRings(c, t, kWater); }};
        case Effect::Water_Hit:
            return {
                6, [seed](EffectCanvas& c, float t, int) { PaintBurst(c, t, kWater, kCenter, 56.0f, seed); }};
        case Effect::Smoke_Explosion:
            return {8, [seed](EffectCanvas& c, float t, int) {
                        PaintSmoke(c, t, kSmoke, seed, 38.0f, false, false);
                    }};
        case Effect::Green_Smoke_Explosion:
            return {8, [seed](EffectCanvas& c, float t, int) {
                        PaintSmoke(c, t, kGreenSmoke, seed, 38.0f, false, false);
                    }};
        case Effect::Red_Smoke_Explosion:
            return {8, [seed](EffectCanvas& c, float t, int) {
                        PaintSmoke(c, t, kRedSmoke, seed, 38.0f, false, false);
                    }};
        case Effect::Dust:
            return {6, [seed](EffectCanvas& c, float t, int) {
                        PaintSmoke(c, t, kDust, seed, 40.0f, false, true);
                    }};
        case Effect::Fire_Explosion:
            return {8, [seed](EffectCanvas& c, float t, int) {
                        PaintSmoke(c, t, kFire, seed, 40.0f, true, false);
                        // The burst runs 1.6 times as fast and is over at t = 0.625, so the last
                        // two of the eight frames show smoke alone. Seed + 1 gives it a layout of
                        // its own.
                        PaintBurst(c, Clamp01(t * 1.6f), kFire, kCenter, 58.0f, seed + 1);
                    }};
        case Effect::Energy_Bomb:
            return {8, [seed](EffectCanvas& c, float t, int) {
                        PaintSmoke(c, t, kSmoke, seed, 34.0f, false, false);
                        PaintBurst(c, Clamp01(t * 1.3f), kEnergy, kCenter, 62.0f, seed + 1);
                        PaintRings(c, Clamp01(t * 1.1f), kEnergy);
                    }};
        case Effect::Energy_Hit:
            return {6, [seed](EffectCanvas& c, float t, int) {
                        PaintBurst(c, t, kEnergy, kCenter, 56.0f, seed);
                    }};
        case Effect::Energy_Double_Hit:
            return {
                7, [seed](EffectCanvas& c, float t, int) {
                    PaintBurst(c, Clamp01(t * 1.5f), kEnergy, kCenter + Vec2{-16.0f, -14.0f}, 44.0f, seed);
                    // The second hit begins at t = 0.33 and the first ends at 0.67, so frames
                    // three to five of the seven show both.
                    PaintBurst(c, Clamp01((t - 0.33f) * 1.5f), kEnergy, kCenter + Vec2{16.0f, 14.0f}, 44.0f,
                               seed + 1);
                }};
        case Effect::Energy_Circle:
            return {7, [](EffectCanvas& c, float t, int) { PaintRings(c, t, kEnergy); }};
        case Effect::Energy_Blink:
            return {6, [](EffectCanvas& c, float t, int) { PaintBlink(c, t, kEnergy); }};
        case Effect::Energy_Upgrade:
            return {7, [seed](EffectCanvas& c, float t, int) {
                        PaintRise(c, t, kEnergy, Mote::Arrow, seed);
                        PaintRise(c, t, kEnergy, Mote::Sparkle, seed + 1);
                    }};
        case Effect::Heart:
            return {7, [](EffectCanvas& c, float t, int) { PaintHearts(c, t, kLove); }};
        case Effect::Acid_Hit:
            return {6, [seed](EffectCanvas& c, float t, int) {
                        PaintSplash(c, t, kAcid, seed);
                        PaintBurst(c, Clamp01(t * 1.4f), kAcid, kCenter, 40.0f, seed + 1);
                    }};
        case Effect::Acid_Circle:
            return {7, [](EffectCanvas& c, float t, int) { PaintRings(c, t, kAcid); }};
        case Effect::Purple_Hit:
            return {6, [seed](EffectCanvas& c, float t, int) {
                        PaintBurst(c, t, kPurple, kCenter, 56.0f, seed);
                    }};
        case Effect::Fire_Breath:
            return {7, [seed](EffectCanvas& c, float t, int) { PaintBreath(c, t, kFire, seed); }};
        case Effect::Fire_Upgrade:
            return {7, [seed](EffectCanvas& c, float t, int) { PaintRise(c, t, kFire, Mote::Flame, seed); }};
        case Effect::Fire_Cook:
            return {7, [](EffectCanvas& c, float t, int frame) { PaintCook(c, t, frame, kFire); }};
        case Effect::Thunder:
            return {8,
                    [seed](EffectCanvas& c, float t, int frame) { PaintBolt(c, t, frame, kElectric, seed); }};
        // These kinds have no pictures. They end at the empty recipe, which makes HasFrames false
        // for them.
        case Effect::None:
        case Effect::Shake:
            break;
    }
    return {};
}

}  // namespace

// Asks the same table that PaintFrames uses, so the two cannot disagree. Nothing is painted for
// the answer.
bool EffectArt::HasFrames(Effect kind) {
    return RecipeFor(kind).frames > 0;
}

// Returns the frames in playing order, or an empty list for a kind without pictures. With seven
// frames t goes from 0.10 to 0.82 in steps of 0.12.
std::vector<engine::SurfacePtr> EffectArt::PaintFrames(Effect kind) {
    const Recipe recipe = RecipeFor(kind);
    std::vector<engine::SurfacePtr> frames;
    frames.reserve(size_t(recipe.frames));
    for (int i = 0; i < recipe.frames; ++i) {
        // Sample the middle of each frame's slice of the motion, and leave out the very start and
        // the last fade, where too little shows to be worth a frame.
        const float t = 0.04f + 0.84f * (float(i) + 0.5f) / float(recipe.frames);
        EffectCanvas canvas(kFrameSize, kFrameSize);
        recipe.paint(canvas, t, i);
        frames.push_back(canvas.ToSurface());
    }
    return frames;
}
