#pragma once
// Reading back what was drawn: the 0xAARRGGBB value of one pixel of a 32-bit ARGB surface, the
// format the offscreen renderer reads its frames in.

#include <SDL.h>

#include <cstdint>

#include "engine/media/Color.h"

inline uint32_t ArgbAt(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
    return row[x];
}

// The same pixel as an opaque colour.
inline engine::Color ColorAt(const SDL_Surface& surface, int x, int y) {
    const uint32_t argb = ArgbAt(surface, x, y);
    return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), 255};
}
