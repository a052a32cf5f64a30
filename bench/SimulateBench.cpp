// Whole runs of the shipped content as `reeldebt-lab simulate` plays them: every job and
// difficulty, the greedy and the random player, on 1, 2 and 4 worker threads.
//
// Targets: at least 300 whole runs per second per core (runs_per_s_per_thread), and a speed-up
// of at least 0.8 x the threads given (compare runs_per_s across the thread counts on a machine
// with that many idle cores).

#include <benchmark/benchmark.h>

#include <chrono>

#include "catalogue/ContentLoader.h"
#include "effects/GameEffects.h"
#include "tools/SimulationPolicy.h"
#include "tools/Simulator.h"

namespace {

constexpr int32_t kRunsPerEntry = 40;  // x 3 jobs x 3 difficulties

void BM_SimulatedRuns(benchmark::State& state, const char* policyName) {
    ContentLoadResult loaded = ContentLoader::Load(ContentLoader::DefaultFolder(), GameEffects());
    if (!loaded.errors.empty()) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    const std::shared_ptr<const GameContent> content = std::move(loaded.content);
    const std::unique_ptr<SimulationPolicy> policy = SimulationPolicy::Make(policyName, *content);
    SimulationPlan plan;
    plan.runs = kRunsPerEntry;
    plan.threads = static_cast<int32_t>(state.range(0));
    int64_t runs = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const SimulationReport report = Simulator::Run(plan, content, *policy);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        runs += static_cast<int64_t>(report.entries.size()) * plan.runs;
        benchmark::DoNotOptimize(report.entries.front().runs.front().spins);
        ++plan.seed;
    }
    state.counters["runs_per_s"] = static_cast<double>(runs) / seconds;
    state.counters["runs_per_s_per_thread"] =
        static_cast<double>(runs) / seconds / static_cast<double>(plan.threads);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SimulatedRuns, greedy, "greedy")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SimulatedRuns, random, "random")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
