/*
 * Holds a picture's mip levels, picks one for a drawn size and maps level-0 rectangles into it.
 */
#include "engine/media/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

Texture::Texture(std::vector<Level> levels) : levels_(std::move(levels)) {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the ids need only differ, not order other memory.
    id_ = next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::SetBlended(bool blended) const {
    for (const Level& level : levels_)
        SDL_SetTextureBlendMode(level.texture.get(), blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

int Texture::LevelFor(const RectI& source, Vec2 drawn) const {
    int level = 0;
    while (level + 1 < LevelCount()) {
        const Vec2i next = levels_[level + 1].size;
        const float nextW = source.w * float(next.x) / Width();
        const float nextH = source.h * float(next.y) / Height();
        // Sizes may be negative, hence fabs. A 64-texel source drawn 20 wide moves to a half level
        // (32) but not a quarter one (16).
        if (nextW < std::fabs(drawn.x) || nextH < std::fabs(drawn.y)) break;
        ++level;
    }
    return level;
}

RectI Texture::SourceAt(const RectI& source, int level) const {
    if (level == 0) return source;
    const Vec2i size = levels_[level].size;
    const float sx = float(size.x) / Width();
    const float sy = float(size.y) / Height();
    // Edges are rounded, not sizes, so neighbouring regions still meet; the result keeps at least
    // one texel each way.
    const int x0 = int(std::lround(source.x * sx));
    const int y0 = int(std::lround(source.y * sy));
    const int x1 = int(std::lround((source.x + source.w) * sx));
    const int y1 = int(std::lround((source.y + source.h) * sy));
    return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

}  // namespace engine
