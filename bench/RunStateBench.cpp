// What a spin and a save cost on the run-state side: gold reads of the visible items, the offer's
// weighted rarity pick, the placement shuffle, and the JSON form of a long run (sent to the record
// server and printed by the scenario tools).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "rulecore/ScopedRandomSources.h"
#include "run/MathSystem.h"
#include "run/StageGameData.h"
#include "run/StageGameDataJson.h"

namespace {

// A late run: many owned items with counters and a full log.
StageGameData LongRun(int itemCount) {
    StageGameData data;
    for (int i = 0; i < itemCount; ++i) {
        auto owned = std::make_shared<StageItemData>(static_cast<Item>(i % 57));
        owned->TurnIndex = i % 30;
        owned->EternalPlusGold = i;
        owned->Multiple = 1.5f;
        data.AddHaveItem(owned);
    }
    for (int i = 0; i < 12; ++i)
        data.AddHaveTreasure(std::make_shared<StageTreasureData>(static_cast<Treasure>(i)));
    data.SpinCount = 120;
    data.AddExperienceCount(ExperienceAct::Spin);
    data.PlusRarePercent(ItemRare::Epic, 2);
    return data;
}

void BM_GetGoldOfTwentyVisibleItems(benchmark::State& state) {
    StageGameData run = LongRun(20);
    for (auto _ : state) {
        int64_t total = 0;
        for (const auto& owned : run.HaveItems) {
            owned->PlusGold = 3;
            total += owned->GetGold(run);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_GetGoldOfTwentyVisibleItems);

void BM_WeightedRarityPick(benchmark::State& state) {
    auto scope = ScopedRandomSources::Seeded(1);
    const std::vector<std::pair<ItemRare, float>> weights{
        {ItemRare::Normal, 70}, {ItemRare::Rare, 20}, {ItemRare::Epic, 8}, {ItemRare::Unique, 2}};
    for (auto _ : state) benchmark::DoNotOptimize(MathSystem::GetRandomValue(weights));
}
BENCHMARK(BM_WeightedRarityPick);

void BM_ShuffleOwnedItems(benchmark::State& state) {
    auto scope = ScopedRandomSources::Seeded(1);
    StageGameData run = LongRun(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MathSystem::Shuffle(run.HaveItems);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShuffleOwnedItems)->Arg(25)->Arg(200);

void BM_RunToJsonText(benchmark::State& state) {
    const StageGameData run = LongRun(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ToJson(run).dump());
}
BENCHMARK(BM_RunToJsonText)->Arg(25)->Arg(200);

void BM_RunFromJsonText(benchmark::State& state) {
    const std::string text = ToJson(LongRun(static_cast<int>(state.range(0)))).dump();
    for (auto _ : state) {
        StageGameData read;
        std::string error;
        benchmark::DoNotOptimize(FromJson(nlohmann::json::parse(text), read, error));
    }
}
BENCHMARK(BM_RunFromJsonText)->Arg(25)->Arg(200);

}  // namespace
