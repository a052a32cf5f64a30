// What one frame of a busy screen costs offscreen at 540 x 960: input, layout, update and drawing
// of 200 nodes (panels, emoji pictures and Korean labels, half of the labels changing every
// frame as counters do), as the software renderer draws it in CI and for screenshots.

#include <benchmark/benchmark.h>

#include "engine/ui/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <array>
#include <string>
#include <vector>

namespace {

engine::MediaConfig Offscreen() {
    engine::MediaConfig config;
    config.offscreen = true;
    config.windowSize = {540, 960};
    config.audio = false;
    return config;
}

constexpr std::array<const char*, 6> kPictures = {"emoji:🐖",       "emoji:🍺", "emoji:🪙",
                                                  "emoji:🗝️", "emoji:🐉", "emoji:🍎"};

// 1 background + 5 x 10 panels, each with a picture, a name and a counter (1 + 50 * 4 = 201 nodes).
std::vector<engine::Label*> BuildScreen(engine::Node& root) {
    auto& sky = root.AddChild<engine::Image>("Sky");
    sky.SetRect(engine::RectTransform::Stretched());
    sky.SetGradient(engine::Color::Hex(0x3A1D6E), engine::Color::Hex(0x120A2E));
    std::vector<engine::Label*> counters;
    for (int i = 0; i < 50; ++i) {
        const float x = -430.0f + float(i % 5) * 215.0f;
        const float y = 820.0f - float(i / 5) * 180.0f;
        auto& panel = root.AddChild<engine::Image>("Panel");
        panel.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {x, y}, {200, 165}));
        panel.SetRoundedFill(24);
        panel.SetColor(engine::Color::Hex(0x241848));
        panel.SetOutline(engine::Color::Hex(0x4B3A8A), 4);
        auto& picture = panel.AddChild<engine::Image>("Picture");
        picture.SetRect(engine::RectTransform::Pinned({0.5f, 1.0f}, {0, -10}, {80, 80}));
        picture.SetSprite(kPictures[size_t(i) % kPictures.size()]);
        picture.SetPreserveAspect(true);
        auto& name = panel.AddChild<engine::Label>("Name", "아이템 " + std::to_string(i));
        name.SetRect(engine::RectTransform::Pinned({0.5f, 0.0f}, {0, 40}, {190, 40}));
        name.Style().fontSize = 28;
        auto& counter = panel.AddChild<engine::Label>("Counter", "0");
        counter.SetRect(engine::RectTransform::Pinned({0.5f, 0.0f}, {0, 5}, {190, 36}));
        counter.Style().fontSize = 26;
        counter.Style().color = engine::Color::Hex(0xFFC83D);
        counters.push_back(&counter);
    }
    return counters;
}

void BM_UiFrameOf200Nodes(benchmark::State& state) {
    const bool countersChange = state.range(0) != 0;
    engine::Application app(Offscreen());
    const std::vector<engine::Label*> counters = BuildScreen(app.Scenes().Persistent());
    app.RunFrame();  // pictures and glyphs are made on first use
    int frame = 0;
    for (auto _ : state) {
        if (countersChange) {
            ++frame;
            for (size_t i = 0; i < counters.size(); i += 2)
                counters[i]->SetText(std::to_string(frame * 7 + int(i)));
        }
        app.RunFrame();
    }
    state.SetLabel(countersChange ? "25 counters change every frame" : "static screen");
}
BENCHMARK(BM_UiFrameOf200Nodes)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
