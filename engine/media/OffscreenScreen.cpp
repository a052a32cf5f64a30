#include "engine/media/OffscreenScreen.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

SurfacePtr MakeTarget(Vec2i size) {
    // No alpha channel: a frame is opaque, and blending onto it never has to update alpha.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface) throw std::runtime_error(std::string("cannot create offscreen surface: ") + SDL_GetError());
    return surface;
}

}  // namespace

OffscreenScreen::OffscreenScreen(Vec2i size)
    : surface_(MakeTarget(size)), renderer_(RendererPtr(SDL_CreateSoftwareRenderer(surface_.get()))) {}

}  // namespace engine
