// What one frame of a busy screen costs offscreen at 540 x 960: input, layout, update and drawing
// of 200 nodes (panels, emoji pictures and Korean labels, half of the labels changing every
// frame as counters do), as the software renderer draws it in CI and for screenshots. A second
// suite measures the tree alone (layout, update, hit tests; no drawing), which is what a window
// with a GPU renderer still pays on the CPU.

#include <benchmark/benchmark.h>

#include "engine/ui/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

// A grid of `panels` panels, each a rounded image with a button and 8 small pictures
// (10 nodes per panel), in a canvas fitted to 540 x 960 pixels.
void BuildPlainTree(engine::Canvas& canvas, int panels) {
    canvas.Fit({540, 960});
    for (int i = 0; i < panels; ++i) {
        auto& panel = canvas.AddChild<engine::Image>("Panel");
        const float x = -450.0f + float(i % 10) * 100.0f;
        const float y = 900.0f - float((i / 10) % 19) * 100.0f;
        panel.SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {x, y}, {90, 90}));
        panel.SetRoundedFill(12);
        auto& button = panel.AddChild<engine::Button>("Button");
        button.SetRect(engine::RectTransform::Stretched());
        for (int k = 0; k < 8; ++k) {
            auto& dot = panel.AddChild<engine::Image>("Dot");
            dot.SetRect(engine::RectTransform::Pinned({0.0f, 0.0f}, {10.0f + 10.0f * float(k), 10}, {8, 8}));
            dot.SetRaycastTarget(false);
        }
    }
}

void BM_UiTreeLayoutUpdateAndHitTests(benchmark::State& state) {
    engine::Canvas canvas;
    const int panels = int(state.range(0));
    BuildPlainTree(canvas, panels);
    const std::array<engine::Vec2, 4> points = {{{20, 20}, {270, 480}, {500, 900}, {135, 700}}};
    int hits = 0;
    for (auto _ : state) {
        canvas.Layout();
        canvas.UpdateTree(1.0f / 60.0f);
        for (const engine::Vec2& p : points) hits += canvas.HitTest(p) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["nodes"] = double(1 + panels * 10);
}
BENCHMARK(BM_UiTreeLayoutUpdateAndHitTests)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
