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

    // Seconds between two refreshes of the display the frames go to; 0 when frames go nowhere
    // that refreshes (memory), so nothing paces them.
    virtual float RefreshSeconds() const { return 0.0f; }
    // True once after the platform lost what was on screen (uncovered, resized, restored) and the
    // next frame must be drawn even if it equals the last one.
    virtual bool TakeRedrawRequest() { return false; }
    // Full screen on the desktop (F11, Alt+Enter); a phone or memory has nothing to toggle.
    virtual void ToggleFullscreen() {}
    virtual bool IsFullscreen() const { return false; }
};

}  // namespace engine
