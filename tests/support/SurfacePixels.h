#pragma once
// Reading back what was drawn: the 0xAARRGGBB value of one pixel of a 32-bit ARGB surface, the
// format the offscreen renderer reads its frames in.

#include <SDL.h>

#include <cstdint>

inline uint32_t ArgbAt(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
    return row[x];
}
