// One full spin, headless on the fast-forward clock: per-spin reset, reel roll and placement,
// every phase, the gold collection, the item offer. 25 owned items, a third of them with gold
// effects that look at their neighbours.
//
// Reported besides the time: the game seconds one spin lasts (what a player waits) and the ratio
// of the measured time to that.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "catalogue/GameContent.h"
#include "run/ScopedRandomSources.h"
#include "run/StageGameManager.h"
#include "run/StageItemData.h"
#include "slot/HeadlessRun.h"
#include "slot/SpinEvent_Near_Item_Gold.h"

namespace {

constexpr Item kItems[] = {Item::Coin, Item::Slime, Item::Key, Item::Wood_Box, Item::Meat,
                           Item::Beer, Item::Wood,  Item::Pig, Item::Grave,    Item::Herb};

std::shared_ptr<GameContent> BenchContent() {
    auto content = std::make_shared<GameContent>();
    for (const Item item : kItems) {
        ItemData& data = content->Items.ItemDatas[item];
        data.Item = item;
        data.Image = ImageRef{"emoji:🪙"};
        data.Name = std::string(EnumName(item));
        data.SpinGold = 1;
    }
    // Three kinds of gold effect: two neighbours wanted, four wanted, and everything but itself.
    const auto nearGold = [&](Item item, std::vector<Item> wanted, int32_t gold) {
        auto effect = std::make_shared<SpinEvent_Near_Item_Gold>();
        effect->SelfEffect = Effect::Heart;
        effect->TargetEffect = Effect::Blade;
        effect->NearItems = std::move(wanted);
        effect->AddGold = gold;
        content->Items.ItemDatas[item].SpinEvent = effect;
    };
    nearGold(Item::Wood_Box, {Item::Key, Item::Coin}, 2);
    nearGold(Item::Beer, {Item::Meat, Item::Pig, Item::Slime, Item::Herb}, 1);
    nearGold(Item::Grave, {Item::Coin, Item::Slime, Item::Key, Item::Meat, Item::Wood, Item::Pig, Item::Herb},
             1);
    BalanceData& balance = content->Balance.BalanceData;
    balance.DifficultyData[StageDifficulty::Easy].Stage_Tax_GoldList = {1000000};
    balance.Stage_ItemRare_Gacha_Percent = {{{ItemRare::Normal, 1.0f}}};  // no tax turn: no schedule
    return content;
}

void BM_HeadlessSpin(benchmark::State& state) {
    const std::shared_ptr<const GameContent> previous = GameContent::Installed();
    GameContent::Install(BenchContent());
    auto random = ScopedRandomSources::Seeded(7);
    StageGameManager::AccessGameData() = StageGameData();
    for (int i = 0; i < 25; ++i) {
        StageGameManager::AccessGameData().AddHaveItem(std::make_shared<StageItemData>(kItems[i % 10]));
    }
    {
        HeadlessRun run;
        run.Views().effects.SetRecording(false);
        run.Game().BuildDrawPools();
        run.Machine().Initial();
        const double start = run.Now();
        const uint64_t firstFrame = run.Loop().Time().frameCount;
        const auto begin = std::chrono::steady_clock::now();
        for (auto _ : state) {
            if (!run.Spin()) state.SkipWithError("a spin did not finish");
            run.Views().gold.Clear();
            run.Views().items.Clear();
            run.Views().popups.Clear();
        }
        const std::chrono::duration<double> measured = std::chrono::steady_clock::now() - begin;
        const auto spins = static_cast<double>(state.iterations());
        const double gameSeconds = (run.Now() - start) / spins;
        state.counters["game_s_per_spin"] = gameSeconds;
        state.counters["frames_per_spin"] =
            static_cast<double>(run.Loop().Time().frameCount - firstFrame) / spins;
        // Seconds measured per spin over the seconds the same spin lasts for a player.
        state.counters["ratio_to_realtime"] = measured.count() / spins / gameSeconds;
        benchmark::DoNotOptimize(StageGameManager::AccessGameData().GameMoney);
    }
    StageGameManager::AccessGameData() = StageGameData();
    GameContent::Install(previous);
}
BENCHMARK(BM_HeadlessSpin)->Unit(benchmark::kMicrosecond);

}  // namespace
