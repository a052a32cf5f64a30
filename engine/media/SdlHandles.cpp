/*
 * Creates 32-bit ARGB surfaces, null on failure, and saves surfaces as PNG, turning SDL_image's 0
 * into true.
 */
#include "engine/media/SdlHandles.h"

#include <SDL_image.h>

namespace engine {

SurfacePtr MakeArgbSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

bool SavePng(SDL_Surface& surface, const char* path) {
    return IMG_SavePNG(&surface, path) == 0;
}

}  // namespace engine
