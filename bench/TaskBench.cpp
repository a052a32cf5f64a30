// What one spin costs the task system in the simulator: a spin task that starts five reel rolls
// in parallel, then runs 30 phases of 10 item effects one after another (each effect waits its
// animation, a quarter of them through a nested flash), all under the fast-forward clock.

#include "engine/core/FastForwardClock.h"
#include "engine/core/FrameLoop.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Task;

constexpr int kPhases = 30;
constexpr int kEffectsPerPhase = 10;
constexpr int kReels = 5;
constexpr float kDurations[] = {0.0f, 0.1f, 0.25f, 0.0f, 0.5f};

Task Flash() {
    co_await engine::NextFrame();
}

Task Effect(int index) {
    co_await engine::Wait(kDurations[index % 5]);
    if (index % 4 == 0) co_await Flash();
}

Task RollReel(int reel) {
    float progress = 0.0f;
    const float speed = 4.0f + static_cast<float>(reel);
    while (progress < 1.0f) progress += co_await engine::NextFixedStep() * speed;
}

Task Spin(int& effects) {
    engine::TaskHandle reels[kReels];
    for (int reel = 0; reel < kReels; ++reel) reels[reel] = engine::StartSibling(RollReel(reel));
    for (const engine::TaskHandle& reel : reels) co_await reel;
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int item = 0; item < kEffectsPerPhase; ++item) {
            co_await Effect(phase * kEffectsPerPhase + item);
            ++effects;
        }
    }
}

void BM_TaskSpinFastForward(benchmark::State& state) {
    engine::FastForwardClock clock;
    engine::FrameLoop loop(clock);
    engine::TaskOwner machine;
    int effects = 0;
    std::uint64_t framesBefore = 0;
    for (auto _ : state) {
        loop.Tasks().Start(machine, Spin(effects));
        if (!loop.RunUntilIdle(100000)) state.SkipWithError("the spin did not end");
    }
    framesBefore = loop.Time().frameCount;
    if (effects != kPhases * kEffectsPerPhase * static_cast<int>(state.iterations())) {
        state.SkipWithError("effects were skipped");
    }
    state.counters["frames/spin"] =
        static_cast<double>(framesBefore) / static_cast<double>(state.iterations());
    state.counters["tasks/spin"] = 1 + kReels + kPhases * kEffectsPerPhase + kPhases * kEffectsPerPhase / 4;
}
BENCHMARK(BM_TaskSpinFastForward)->Unit(benchmark::kMicrosecond);

}  // namespace
