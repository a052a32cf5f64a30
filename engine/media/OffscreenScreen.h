#pragma once
// Frames rendered by SDL's software renderer into a surface: needs no display, no window system
// and no video driver, and gives the same pixels on every machine.

#include "engine/media/Screen.h"

namespace engine {

class OffscreenScreen final : public Screen {
public:
    explicit OffscreenScreen(Vec2i size);

    Renderer& GetRenderer() override { return renderer_; }
    void PollEvents(std::vector<InputEvent>&) override {}
    void Present() override {}
    bool IsOffscreen() const override { return true; }

    SDL_Surface& Surface() { return *surface_; }

private:
    SurfacePtr surface_;  // outlives the renderer that draws into it
    Renderer renderer_;
};

}  // namespace engine
