// One frame of the run screen (update, layout and drawing, offscreen at 540 x 960) in the middle
// of a spin's gold collection: 25 owned items, so all 20 visible slots hold one, several amounts
// (so several groups of labels), and the frames measured are only those with gold labels in
// flight. The game plays itself between the measured frames (AutoPlayer), as in attract mode.
//
// Reported besides the time: the median of the measured frames, the labels in flight and the
// visible items of the frames measured.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "presentation/GoldText.h"
#include "presentation/GoldUIManager.h"
#include "presentation/MainScene.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"

namespace {

constexpr Item kExtraItems[] = {Item::Coin,       Item::Slime,      Item::Key,     Item::Wood_Box,
                                Item::Meat,       Item::Beer,       Item::Wood,    Item::Fairy,
                                Item::Dragon_Egg, Item::Black_Rock, Item::Phoenix, Item::Butcher,
                                Item::Pig,        Item::Guard,      Item::Maid,    Item::Herb,
                                Item::Half_Elf,   Item::Egg,        Item::Apple,   Item::Fish_Man};

MainScene* RunScreen(engine::Application& app) {
    return dynamic_cast<MainScene*>(app.Scenes().Current());
}

int LabelsInFlight(engine::Application& app) {
    MainScene* scene = RunScreen(app);
    if (!scene || !scene->Gold()) return 0;
    int flying = 0;
    for (const GoldText* label : scene->Gold()->TextList) flying += label->IsActive() ? 1 : 0;
    return flying;
}

void BM_MainSceneFrameWithGoldInFlight(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    StageGameData& run = StageGameManager::AccessGameData();
    run.Reset();
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 5;
    // Saves go to a throwaway folder: the player's own could hold a run that would be continued.
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("reeldebt-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    options.settings.Set("data-dir", saves.string());
    auto app = CreateGame(options);
    AutoPlayer player(*app);
    app->Loop().OnUpdate([&player](const engine::FrameTime&) { player.Tick(); });

    // Into the run, then 20 more items: 25 placed, so every visible slot holds one.
    for (int i = 0; i < 600 && !(RunScreen(*app) && RunScreen(*app)->CanSpin()); ++i) app->RunFrame();
    MainScene* scene = RunScreen(*app);
    if (!scene) {
        state.SkipWithError("the run screen did not open");
        return;
    }
    for (size_t i = 0; i < std::size(kExtraItems); ++i) {
        auto item = std::make_shared<StageItemData>(kExtraItems[i]);
        item->EternalPlusGold = int32_t(i % 4);  // amounts 1 to 4 and more: several groups
        run.AddHaveItem(std::move(item));
    }
    // No instalment ever falls due: the run spins on.
    scene->Game()->SlotMachine.AddSpinFinishListener(
        [] { StageGameManager::AccessGameData().SpinCount = 1; });

    std::vector<double> frames;
    double labels = 0, visible = 0;
    for (auto _ : state) {
        int guard = 0;
        while (LabelsInFlight(*app) == 0 && guard++ < 5000) app->RunFrame();
        labels += LabelsInFlight(*app);
        visible += double(scene->Game()->SlotMachine.GetShowSlots().size());
        const auto start = std::chrono::steady_clock::now();
        app->RunFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    std::sort(frames.begin(), frames.end());
    const double n = double(frames.size());
    state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2] * 1000.0;
    state.counters["labels_in_flight"] = n > 0 ? labels / n : 0.0;
    state.counters["visible_items"] = n > 0 ? visible / n : 0.0;
    app.reset();
    run.Reset();
    std::filesystem::remove_all(saves);
}

}  // namespace

BENCHMARK(BM_MainSceneFrameWithGoldInFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
