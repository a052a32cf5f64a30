#pragma once
// What the popup tests draw on: the phone's 540 x 960 offscreen screen, a backdrop that looks like
// a run (a night sky and a grid of lit slots, so the dimming behind a popup shows), a pixel
// reader for the frames, and a press on a node.

#include "engine/media/Media.h"
#include "engine/ui/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "tests/support/SurfacePixels.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

struct Rgb {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};

inline Rgb PixelAt(SDL_Surface& surface, int x, int y) {
    const uint32_t argb = ArgbAt(surface, x, y);
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

// A press and release in the middle of `node`: a frame first, so a popup that has just opened is
// laid out where the press lands, and one after it.
inline void TapOn(engine::Application& app, const engine::Node& node) {
    app.RunFrame();
    const engine::Vec2 at = node.ToScreen().Apply(node.LocalRect().Center());
    app.Inject({engine::InputEventType::PointerDown, at});
    app.Inject({engine::InputEventType::PointerUp, at});
    app.RunFrame();
}

// The phone's screen, offscreen and silent.
inline engine::MediaConfig PhoneScreen() {
    engine::MediaConfig config;
    config.offscreen = true;
    config.windowSize = {540, 960};
    config.audio = false;
    return config;
}

// The backdrop under `root`; returns its 5 x 4 slots.
inline std::vector<engine::Node*> AddGameStandIn(engine::Node& root) {
    std::vector<engine::Node*> slots;
    engine::Image& sky = root.AddChild<engine::Image>("Sky");
    sky.SetRect(engine::RectTransform::Stretched());
    sky.SetGradient(engine::Color::Hex(0x4A3A7A), engine::Color::Hex(0x1C1530));
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            engine::Image& slot = root.AddChild<engine::Image>("Slot");
            slot.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {(x - 2) * 200.0f, 200.0f - y * 200.0f},
                                                       {184.0f, 184.0f}));
            slot.SetRoundedFill(24.0f);
            slot.SetColor(engine::Color::Hex((x + y) % 2 ? 0xE8D8B8 : 0xD9C49A));
            slots.push_back(&slot);
        }
    }
    return slots;
}
