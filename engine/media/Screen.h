#pragma once
// Where frames go: a window on a display, or a surface in memory for tests, tools and CI.
// Both hand out the same Renderer, so a screenshot of either shows the same drawing.

#include "engine/media/InputEvent.h"
#include "engine/media/Renderer.h"

#include <vector>

namespace engine {

class Screen {
public:
    virtual ~Screen() = default;

    virtual Renderer& GetRenderer() = 0;
    // Appends what happened since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    virtual void Present() = 0;
    virtual bool IsOffscreen() const = 0;
};

}  // namespace engine
