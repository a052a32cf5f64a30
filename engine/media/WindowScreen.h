#pragma once
// A resizable, high-DPI aware window with a vsynced renderer. Pointer positions are turned into
// output pixels (which differ from window points on high-DPI displays) and touch and mouse are
// folded into one pointer. F11 and Alt+Enter toggle full screen here, below the game: they are
// the desktop's habits, not the game's keys (Alt+Enter is therefore not a confirm press).

#include "engine/media/Screen.h"

#include <string>
#include <string_view>

namespace engine {

// SDL falls back to its "offscreen" or "dummy" video driver when no display answers; a window
// there is drawn into memory and never seen, so a game started that way would run unseen. True
// when `driver` is such a driver and `requested` (SDL_VIDEODRIVER, a comma-separated list, or
// empty) did not ask for it.
bool IsUnseenFallbackDriver(std::string_view driver, std::string_view requested);

class WindowScreen final : public Screen {
public:
    WindowScreen(const std::string& title, Vec2i size);
    ~WindowScreen() override;

    Renderer& GetRenderer() override { return renderer_; }
    void PollEvents(std::vector<InputEvent>& out) override;
    void Present() override;
    bool IsOffscreen() const override { return false; }
    float RefreshSeconds() const override;
    bool TakeRedrawRequest() override;
    void ToggleFullscreen() override;
    bool IsFullscreen() const override;

private:
    Vec2 ToPixels(float windowX, float windowY) const;
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

    struct VideoInit {
        VideoInit();
        ~VideoInit();
    } video_;
    WindowPtr window_;
    Renderer renderer_;
    SDL_FingerID activeFinger_ = 0;
    bool fingerDown_ = false;
    bool redraw_ = true;
};

}  // namespace engine
