#pragma once
// Good-looking downscaling on the CPU. Bilinear filtering skips source pixels once a picture shrinks
// below half its size (emoji drawn small sparkle and lose their outlines); averaging every source
// pixel under each target pixel does not. Used to build texture mip levels and small emoji.

#include "engine/media/SdlHandles.h"

namespace engine {

// A copy of `source` (any format) scaled to w x h as ARGB8888, with alpha-correct averaging when
// shrinking and bilinear filtering when growing.
SurfacePtr ResizeSurface(SDL_Surface& source, int w, int h);

}  // namespace engine
