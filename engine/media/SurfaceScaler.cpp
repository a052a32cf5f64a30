/*
 * Scales a picture by averaging source pixels when neither side grows, and by SDL's bilinear
 * stretch otherwise. The averaging is separable: AreaTaps works out weights per axis, a horizontal
 * pass fills a float buffer, and a vertical pass reduces that to the target. Colours stay
 * premultiplied by alpha between Unpack and Pack.
 */
#include "engine/media/SurfaceScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each target pixel, the source pixels it covers and how much of each (weights sum to 1).
std::vector<std::vector<Tap>> AreaTaps(int sourceCount, int targetCount) {
    std::vector<std::vector<Tap>> taps(targetCount);
    // Source pixels per target pixel, at least 1 here. Shrinking 5 to 2 gives 2.5: target 0 takes
    // pixels 0 and 1 with weight 0.4 each and half of pixel 2 with 0.2.
    const double step = double(sourceCount) / targetCount;
    for (int i = 0; i < targetCount; ++i) {
        const double begin = i * step;
        const double end = (i + 1) * step;
        // The second bound keeps rounding in the product from reaching past the last source pixel.
        for (int s = int(std::floor(begin)); s < int(std::ceil(end)) && s < sourceCount; ++s) {
            const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
            if (covered > 0) taps[i].push_back({s, float(covered / step)});
        }
    }
    return taps;
}

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied Unpack(uint32_t argb) {
    // Weighting colour by alpha keeps the hidden colour of transparent pixels out of the average.
    // Opaque red and clear pixels, half each, sum to red 127.5 and alpha 0.5, which Pack divides
    // back to red 255.
    const float a = ((argb >> 24) & 0xFF) / 255.0f;
    return {((argb >> 16) & 0xFF) * a, ((argb >> 8) & 0xFF) * a, (argb & 0xFF) * a, a};
}

uint32_t Pack(const Premultiplied& p) {
    // Avoids dividing by zero below; a fully clear pixel has no colour to recover.
    if (p.a <= 0.0f) return 0;
    const auto channel = [&](float v) { return uint32_t(std::clamp(v / p.a + 0.5f, 0.0f, 255.0f)); };
    const uint32_t a = uint32_t(std::clamp(p.a * 255.0f + 0.5f, 0.0f, 255.0f));
    return (a << 24) | (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
}

uint32_t* Row(SDL_Surface& s, int y) {
    // The pitch is in bytes and may include padding, so the step is made on a byte pointer.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + y * s.pitch);
}

}  // namespace

SurfacePtr ResizeSurface(SDL_Surface& source, int w, int h) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr target = MakeArgbSurface(w, h);
    if (!argb || !target || w <= 0 || h <= 0) return nullptr;
    // Growth on one axis is enough to send both through the bilinear path.
    if (w > argb->w || h > argb->h) {
        SDL_SoftStretchLinear(argb.get(), nullptr, target.get(), nullptr);
        return target;
    }
    const auto columns = AreaTaps(argb->w, w);
    const auto rows = AreaTaps(argb->h, h);
    // Horizontal pass into premultiplied floats, then the vertical pass packs the result.
    std::vector<Premultiplied> narrow(size_t(w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const uint32_t* in = Row(*argb, y);
        for (int x = 0; x < w; ++x) {
            Premultiplied sum;
            for (const Tap& t : columns[x]) {
                const Premultiplied p = Unpack(in[t.index]);
                sum = {sum.r + p.r * t.weight, sum.g + p.g * t.weight, sum.b + p.b * t.weight,
                       sum.a + p.a * t.weight};
            }
            narrow[size_t(y) * w + x] = sum;
        }
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* out = Row(*target, y);
        for (int x = 0; x < w; ++x) {
            Premultiplied sum;
            for (const Tap& t : rows[y]) {
                // The buffer is w wide but still as tall as the source, so the tap index picks a
                // source row.
                const Premultiplied& p = narrow[size_t(t.index) * w + x];
                sum = {sum.r + p.r * t.weight, sum.g + p.g * t.weight, sum.b + p.b * t.weight,
                       sum.a + p.a * t.weight};
            }
            out[x] = Pack(sum);
        }
    }
    return target;
}

}  // namespace engine
