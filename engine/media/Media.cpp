/*
 * Starts SDL and its font library, picks a memory or window screen from the config, and builds
 * fonts, pictures and sound around it. Members are constructed in declaration order, so the
 * libraries are ready before the fonts and are shut down after the other members are gone.
 */
#include "engine/media/Media.h"

#include "engine/media/OffscreenScreen.h"
#include "engine/media/WindowScreen.h"

#include <stdexcept>

namespace engine {
namespace {

std::unique_ptr<Screen> OpenScreen(const MediaConfig& config) {
    if (config.offscreen) return std::make_unique<OffscreenScreen>(config.windowSize);
    return std::make_unique<WindowScreen>(config.title, config.windowSize);
}

}  // namespace

Media::Libraries::Libraries() {
    // Timers and events need no display; the window's video subsystem is started by WindowScreen.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
}

Media::Libraries::~Libraries() {
    TTF_Quit();
}

Media::Media(const MediaConfig& config)
    : fonts_(FontLocator(config.fonts)),
      screen_(OpenScreen(config)),
      sprites_(screen_->GetRenderer(), fonts_, config.contentRoot),
      audio_(config.audio) {}

// Reading and saving both report through SDL's error text, so one message covers either failure.
bool Media::SaveScreenshot(const std::string& path, std::string& error) {
    SurfacePtr frame = GetRenderer().ReadPixels();
    if (!frame || !SavePng(*frame, path.c_str())) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
