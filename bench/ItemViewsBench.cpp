// What the item views cost on the run screen, offscreen at 540 x 960: opening an information
// panel (its texts are measured and laid out at once, in the frame of the press) and a frame of
// the inventory open over 60 owned items of 12 kinds (30 cells); and opening that inventory
// (grouping and filling every cell). On the title: opening the collection (sorting every kind and
// filling the common tab, the longest) and a frame with it open.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "presentation/IntroScene.h"
#include "presentation/Intro_InvenPopup.h"
#include "presentation/InvenPopup.h"
#include "presentation/MainScene.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/UIManager.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"

namespace {

std::unique_ptr<engine::Application> RunScreen() {
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 5;
    auto app = CreateGame(options);
    app->Run(5);
    StageGameManager::AccessGameData().Reset();
    app->Scenes().Load(MainScene::kName);
    app->Run(5);
    for (int i = 0; i < 2; ++i) {
        app->Inject({engine::InputEventType::Back, {}});
        app->RunFrame();
    }
    return app;
}

void OwnMany(int count) {
    constexpr Item kItems[] = {Item::Coin, Item::Slime, Item::Key, Item::Wood_Box, Item::Meat, Item::Beer,
                               Item::Wood, Item::Fairy, Item::Pig, Item::Guard,    Item::Herb, Item::Apple};
    StageGameData& run = StageGameManager::AccessGameData();
    for (int i = 0; i < count; ++i)
        run.HaveItems.push_back(std::make_shared<StageItemData>(kItems[size_t(i) % std::size(kItems)]));
}

void BM_ItemInfoOpen(benchmark::State& state) {
    auto app = RunScreen();
    // Alternating items, so every opening lays out texts that were not the last ones measured.
    constexpr Item kShown[] = {Item::Key, Item::Phoenix, Item::Dragon_Cub, Item::Slime};
    size_t i = 0;
    for (auto _ : state) {
        ShowItemInfo* panel = ShowItemInfo::OpenFor(kShown[i++ % std::size(kShown)], {100, 200});
        benchmark::DoNotOptimize(panel);
        panel->BackTrans();
    }
}
BENCHMARK(BM_ItemInfoOpen)->Unit(benchmark::kMicrosecond);

void BM_InventoryOpen(benchmark::State& state) {
    auto app = RunScreen();
    OwnMany(60);
    auto* inven = dynamic_cast<InvenPopup*>(app->Scenes().Current()->Root().Find("Popups/InvenPopup"));
    for (auto _ : state) {
        inven->Open();
        inven->Close();
    }
    state.counters["cells"] = double(inven->Boxes.size());
    state.counters["groups"] = double(inven->HaveItemCount.size());
}
BENCHMARK(BM_InventoryOpen)->Unit(benchmark::kMicrosecond);

void BM_InventoryFrame(benchmark::State& state) {
    auto app = RunScreen();
    OwnMany(60);
    auto* inven = dynamic_cast<InvenPopup*>(app->Scenes().Current()->Root().Find("Popups/InvenPopup"));
    inven->Open();
    app->RunFrame();
    for (auto _ : state) app->RunFrame();
}
BENCHMARK(BM_InventoryFrame)->Unit(benchmark::kMillisecond);

std::unique_ptr<engine::Application> TitleScreen() {
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 5;
    auto app = CreateGame(options);
    app->Run(5);
    // The sign-in or the tutorial's invitation may lie over the title: out of the way.
    auto* title = dynamic_cast<IntroScene*>(app->Scenes().Current());
    while (title && !title->Ui()->OpenPopups.empty()) title->Ui()->OpenPopups.back()->Close();
    // Closed at once, so every opening shows the popup afresh (no frames run to end a fade).
    if (title) title->Ui()->Transitions = false;
    return app;
}

void BM_CollectionOpen(benchmark::State& state) {
    auto app = TitleScreen();
    Intro_InvenPopup* collection = dynamic_cast<IntroScene&>(*app->Scenes().Current()).Collection();
    for (auto _ : state) {
        collection->Open();
        collection->Close();
    }
    state.counters["cells"] = double(collection->Boxes.size());
}
BENCHMARK(BM_CollectionOpen)->Unit(benchmark::kMicrosecond);

void BM_CollectionFrame(benchmark::State& state) {
    auto app = TitleScreen();
    dynamic_cast<IntroScene&>(*app->Scenes().Current()).Collection()->Open();
    app->RunFrame();
    for (auto _ : state) app->RunFrame();
}
BENCHMARK(BM_CollectionFrame)->Unit(benchmark::kMillisecond);

}  // namespace
