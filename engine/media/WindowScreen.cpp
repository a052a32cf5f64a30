/*
 * Opens an SDL window with a renderer and turns SDL events into the engine's input events.
 * VideoInit sets hints and starts video, which has to happen before a window can open. PollEvents
 * then drains the queue through Translate, which reports mouse and finger positions in output
 * pixels and also records when the window needs redrawing. TakeRedrawRequest hands that flag over,
 * and Present shows the drawn frame.
 */
#include "engine/media/WindowScreen.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

WindowPtr OpenWindow(const std::string& title, Vec2i size) {
    WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    return window;
}

RendererPtr OpenRenderer(SDL_Window* window) {
    RendererPtr renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Software drawing is the fallback where no accelerated renderer with vsync can be made; the
    // result is null if this fails too.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return renderer;
}

bool IsBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}
bool IsConfirmKey(SDL_Keycode key) {
    return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

}  // namespace

// True when SDL settled on a driver that shows nothing although the request did not list it. With
// "x11,dummy" requested, dummy is accepted; with "x11" or no request it is not.
bool IsUnseenFallbackDriver(std::string_view driver, std::string_view requested) {
    if (driver != "offscreen" && driver != "dummy") return false;
    while (!requested.empty()) {
        const size_t comma = requested.find(',');
        // Without a comma, find gives npos and substr takes the whole rest, so the last entry is
        // compared as well.
        if (requested.substr(0, comma) == driver) return false;
        requested = comma == std::string_view::npos ? std::string_view{} : requested.substr(comma + 1);
    }
    return true;
}

WindowScreen::VideoInit::VideoInit() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch arrives as finger events only; the mouse stays the mouse. One pointer is made of both below.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's back button arrive as the key SDLK_AC_BACK, which IsBackKey accepts, instead
    // of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no display to open a window on (") + SDL_GetError() +
                                 "); run with --offscreen");
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (IsUnseenFallbackDriver(driver ? driver : "", requested ? requested : "")) {
        // The destructor does not run for an object whose constructor throws, so the subsystem is
        // released here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(
            "no display to open a window on (no X11 or Wayland display answered; DISPLAY and "
            "WAYLAND_DISPLAY tell where one is); run with --offscreen");
    }
    LogDebug(std::string("window: video driver ") + (driver ? driver : "?"));
}

WindowScreen::VideoInit::~VideoInit() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowScreen::WindowScreen(const std::string& title, Vec2i size)
    : window_(OpenWindow(title, size)), renderer_(OpenRenderer(window_.get())) {}

WindowScreen::~WindowScreen() = default;

// Mouse positions come in window units, which differ from output pixels on high-DPI displays: in a
// window 800 wide with output 1600 wide, x = 100 becomes 200. The max calls prevent division by
// zero.
Vec2 WindowScreen::ToPixels(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Vec2i out = renderer_.OutputSize();
    return {windowX * out.x / float(std::max(ww, 1)), windowY * out.y / float(std::max(wh, 1))};
}

// Appends to the list without clearing it, so events already there are kept.
void WindowScreen::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

void WindowScreen::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    const Vec2i size = renderer_.OutputSize();
    const auto finger = [&](InputEventType type) {
        // SDL gives finger positions as fractions of the window, so they are scaled by the output
        // size directly and not through ToPixels.
        out.push_back({type, {e.tfinger.x * size.x, e.tfinger.y * size.y}});
    };
    switch (e.type) {
        case SDL_QUIT:
            out.push_back({InputEventType::Quit, {}});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            // Auto-repeat is dropped, so holding a key acts once and a held F11 does not flip the
            // window back and forth.
            if (e.key.repeat) break;
            const SDL_Keycode key = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Tested before the confirm keys, so that Alt+Enter does not also send Confirm.
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                ToggleFullscreen();
                break;
            }
            if (IsBackKey(key)) out.push_back({InputEventType::Back, {}});
            if (IsConfirmKey(key)) out.push_back({InputEventType::Confirm, {}});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are ignored here and in the other mouse
            // cases; the finger cases already report those touches.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT)
                out.push_back({InputEventType::PointerDown, ToPixels(float(e.button.x), float(e.button.y))});
            else if (e.button.button == SDL_BUTTON_RIGHT)
                out.push_back(
                    {InputEventType::SecondaryDown, ToPixels(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            int x = 0, y = 0;
            // Gives the current pointer position in window units, hence the conversion when the
            // event is added.
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports its amount with the sign reversed; negating it gives both
            // settings the same meaning, so a flipped -1 becomes 1.
            const float notches = float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            out.push_back({InputEventType::Wheel, ToPixels(float(x), float(y)), notches});
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                out.push_back({InputEventType::PointerUp, ToPixels(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                out.push_back({InputEventType::PointerMove, ToPixels(float(e.motion.x), float(e.motion.y))});
            break;
        // Only the first finger down is the pointer; further fingers are ignored until it lifts.
        case SDL_FINGERDOWN:
            if (!fingerDown_) {
                fingerDown_ = true;
                activeFinger_ = e.tfinger.fingerId;
                finger(InputEventType::PointerDown);
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == activeFinger_) finger(InputEventType::PointerMove);
            break;
        case SDL_FINGERUP:
            // Another finger lifting changes nothing. Once the active one lifts, a finger still
            // resting does not take over; the next touch down does.
            if (fingerDown_ && e.tfinger.fingerId == activeFinger_) {
                fingerDown_ = false;
                finger(InputEventType::PointerUp);
            }
            break;
        default:
            break;
    }
}

float WindowScreen::RefreshSeconds() const {
    constexpr float kUsualRefresh = 1.0f / 60.0f;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // SDL reports a rate of 0 when it is unknown, which would divide by zero below, so that and
    // failed queries give 1/60 second.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kUsualRefresh;
    return 1.0f / float(mode.refresh_rate);
}

bool WindowScreen::TakeRedrawRequest() {
    // Reads and clears in one step, so several requests since the last call lead to one redraw.
    return std::exchange(redraw_, false);
}

bool WindowScreen::IsFullscreen() const {
    // The desktop flag contains the plain full-screen bit, so a non-zero result covers both kinds
    // of full screen.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowScreen::ToggleFullscreen() {
    // The desktop's own resolution: no mode switch, the canvas letterboxes into whatever it gets.
    if (SDL_SetWindowFullscreen(window_.get(), IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogWarning(std::string("window: cannot toggle full screen: ") + SDL_GetError());
    // The state is read again after the attempt, so the log tells the mode the window is really
    // in, even after a failure.
    LogDebug(IsFullscreen() ? "window: full screen" : "window: in a window");
    redraw_ = true;
}

void WindowScreen::Present() {
    // Call after the frame is drawn; with vsync this may wait for the display.
    SDL_RenderPresent(renderer_.Raw());
}

}  // namespace engine
