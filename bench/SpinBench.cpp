// One full spin, headless on the fast-forward clock: per-spin reset, reel roll and placement,
// every phase, the gold collection, the item offer. 25 owned items, a third of them with gold
// effects that look at their neighbours; in the second variant most of them transform the
// collection instead (add, consume, exchange, stack, change on a turn or by chance); in the third
// ten owned treasures of the kinds that act during a spin join the plain catalogue.
//
// Reported besides the time: the game seconds one spin lasts (what a player waits) and the ratio
// of the measured time to that.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/GameContent.h"
#include "controller/StageGameManager.h"
#include "effects/addremove/SpinEvent_AddItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_PlusItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Random_Item.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusGold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusItem.h"
#include "effects/gold/SpinEvent_Near_Item_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_RarePercent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Choice_Remove_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Percent_Destroy.h"
#include "effects/treasure/Treasure_SpinEvent_Near_Item_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_End_Specific_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Spin_Gold.h"
#include "effects/turnchange/SpinEvent_Change_Percent_Item.h"
#include "effects/turnchange/SpinEvent_Change_Percent_Near_Item.h"
#include "effects/turnchange/SpinEvent_Turn_ChangeItem.h"
#include "headless/HeadlessRun.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"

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

// What every benchmark here shares: the catalogue installed and both random sources seeded for its
// duration, a run state owning `items`, and the headless run on it with the effect recording off,
// the offer pools built and the reels dealt once. Everything is put back afterwards.
class BenchRun {
public:
    BenchRun(std::shared_ptr<const GameContent> content,
             const std::vector<std::shared_ptr<StageItemData>>& items)
        : previous_(Install(std::move(content))), random_(ScopedRandomSources::Seeded(7)) {
        Data() = StageGameData();
        for (const std::shared_ptr<StageItemData>& item : items) Data().AddHaveItem(item);
        run_.emplace();
        run_->Views().effects.SetRecording(false);
        run_->Game().BuildDrawPools();
        run_->Machine().Initial();
    }
    ~BenchRun() {
        run_.reset();
        Data() = StageGameData();
        GameContent::Install(previous_);
    }
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    HeadlessRun& Run() { return *run_; }
    static StageGameData& Data() { return StageGameManager::AccessGameData(); }

    void ClearViews() {
        run_->Views().gold.Clear();
        run_->Views().items.Clear();
        run_->Views().popups.Clear();
    }
    // The collection back to exactly `items` and `treasures`, every counter at 0, no pending
    // rarity factor, the views' records empty: the next spin starts where the first one did. The
    // caller pauses the timing around it.
    void SetBack(const std::vector<std::shared_ptr<StageItemData>>& items,
                 const std::vector<std::shared_ptr<StageTreasureData>>& treasures) {
        StageGameData& data = Data();
        data.HaveItems.clear();
        data.HaveTreasures.clear();
        for (const std::shared_ptr<StageItemData>& item : items) {
            item->TurnIndex = 0;
            item->Stack = 0;
            item->EternalPlusGold = 0;
            data.AddHaveItem(item);
        }
        for (const std::shared_ptr<StageTreasureData>& treasure : treasures) {
            treasure->Turn = 0;
            treasure->Stack = 0;
            data.AddHaveTreasure(treasure);
        }
        data.MultipleRarePercet.clear();
        ClearViews();
    }
    // One spin; the game seconds and the frames it lasted are added up for the counters.
    void Spin(benchmark::State& state) {
        const double before = run_->Now();
        const uint64_t firstFrame = run_->Loop().Time().frameCount;
        if (!run_->Spin()) state.SkipWithError("a spin did not finish");
        gameSeconds_ += run_->Now() - before;
        frames_ += run_->Loop().Time().frameCount - firstFrame;
    }
    // game_s_per_spin (what a player waits) and frames_per_spin over the spins so far.
    void Report(benchmark::State& state) const {
        const auto spins = static_cast<double>(state.iterations());
        state.counters["game_s_per_spin"] = gameSeconds_ / spins;
        state.counters["frames_per_spin"] = static_cast<double>(frames_) / spins;
        benchmark::DoNotOptimize(Data().GameMoney);
    }
    double GameSecondsPerSpin(benchmark::State& state) const {
        return gameSeconds_ / static_cast<double>(state.iterations());
    }

private:
    static std::shared_ptr<const GameContent> Install(std::shared_ptr<const GameContent> content) {
        std::shared_ptr<const GameContent> previous = GameContent::Installed();
        GameContent::Install(std::move(content));
        return previous;
    }

    std::shared_ptr<const GameContent> previous_;
    ScopedRandomSources random_;
    std::optional<HeadlessRun> run_;
    double gameSeconds_ = 0;
    uint64_t frames_ = 0;
};

// 25 owned items, two and a half of each of the ten.
std::vector<std::shared_ptr<StageItemData>> OwnedItems() {
    std::vector<std::shared_ptr<StageItemData>> items;
    for (int i = 0; i < 25; ++i) items.push_back(std::make_shared<StageItemData>(kItems[i % 10]));
    return items;
}

// The run goes on from spin to spin, as a player's does.
void BM_HeadlessSpin(benchmark::State& state) {
    BenchRun bench(BenchContent(), OwnedItems());
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bench.Spin(state);
        bench.ClearViews();
    }
    const std::chrono::duration<double> measured = std::chrono::steady_clock::now() - begin;
    bench.Report(state);
    // Seconds measured per spin over the seconds the same spin lasts for a player.
    state.counters["ratio_to_realtime"] =
        measured.count() / static_cast<double>(state.iterations()) / bench.GameSecondsPerSpin(state);
}
BENCHMARK(BM_HeadlessSpin)->Unit(benchmark::kMicrosecond);

// The same catalogue, but the effect items transform: a consumer, a trader, an exchange for
// drawn items, three stacks, an adder, a turn change and two chance changes. Their lists name
// the common items, so in a typical spin several of them fire and reshape the grid.
std::shared_ptr<GameContent> TransformContent() {
    std::shared_ptr<GameContent> content = BenchContent();
    auto& records = content->Items.ItemDatas;
    const auto give = [&](Item item, std::shared_ptr<const SpinEventBase> effect) {
        records[item].SpinEvent = std::move(effect);
    };
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_And_PlusItem>();
        e->SelfEffect = Effect::Heart, e->TargetEffect = Effect::Blade, e->AddEffect = Effect::Shake;
        e->RemoveItems = {Item::Coin}, e->PlusItems = {Item::Coin};
        give(Item::Wood_Box, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Stack_PlusGold>();
        e->SelfEffect = Effect::Heart, e->TargetEffect = Effect::Blade;
        e->NearItems = {Item::Slime}, e->Stack = 2, e->PlusGold = MinMaxClass(1, 5);
        give(Item::Beer, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_And_Random_Item>();
        e->SelfEffect = Effect::Heart, e->RemoveEffect = Effect::Blade, e->AddEffect = Effect::Shake;
        e->RemoveItems = {Item::Herb},
        e->Add_ItemPercent = {{Item::Slime, 1}, {Item::Herb, 1}, {Item::Coin, 1}};
        give(Item::Grave, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Change_Percent_Near_Item>();
        e->SelfEffect = Effect::Heart, e->TargetEffect = Effect::Blade, e->AddEffect = Effect::Shake;
        e->NearItems = {Item::Key, Item::Slime}, e->Percent = 50, e->ChangeItem = Item::Wood;
        give(Item::Meat, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Turn_ChangeItem>();
        e->SelfEffect = Effect::Heart, e->Turn = 1, e->ChangeItem = Item::Key;
        give(Item::Wood, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold>();
        e->SelfEffect = Effect::Heart, e->TargetEffect = Effect::Blade;
        e->RemoveItems = {Item::Slime, Item::Wood}, e->Stack = 2, e->AddGold = 1;
        give(Item::Pig, e);
    }
    {
        auto e = std::make_shared<SpinEvent_AddItem>();
        e->SelfEffect = Effect::Heart, e->TargetEffect = Effect::Blade, e->Turn = 1,
        e->AddItems = {Item::Coin};
        give(Item::Key, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Change_Percent_Item>();
        e->SelfEffect = Effect::Heart, e->Percent = 50, e->ChangeItem = Item::Slime;
        give(Item::Herb, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Stack_PlusItem>();
        e->SelfEffect = Effect::Heart, e->TargetEffect = Effect::Blade, e->PlusEffect = Effect::Shake;
        e->NearItems = {Item::Coin, Item::Beer}, e->Stack = 1, e->PlusItems = {Item::Meat};
        give(Item::Slime, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem>();
        e->SelfEffect = Effect::Heart, e->TargetEffect = Effect::Blade,
        e->RemoveItems = {Item::Meat, Item::Key};
        give(Item::Coin, e);
    }
    return content;
}

// Every spin starts from the same 25 instances with their counters at 0 (set up untimed), so the
// grids the reels deal stay alike however much the previous spin changed the collection.
void BM_HeadlessSpinTransformEffects(benchmark::State& state) {
    const std::vector<std::shared_ptr<StageItemData>> items = OwnedItems();
    BenchRun bench(TransformContent(), {});
    int64_t owned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.SetBack(items, {});
        state.ResumeTiming();
        bench.Spin(state);
        owned += static_cast<int64_t>(BenchRun::Data().HaveItems.size());
    }
    bench.Report(state);
    // How much the effects changed: the owned items after a spin, against the 25 before.
    state.counters["owned_after_spin"] = static_cast<double>(owned) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessSpinTransformEffects)->Unit(benchmark::kMicrosecond);

// The plain catalogue with ten owned treasures of the kinds that act during a spin: the gold
// collection kinds, the periodic adders, the two cell phases, the absorbing and removal stacks
// and the rarity factors. Their lists name the common items, so most of them act in most spins.
std::shared_ptr<GameContent> TreasureContent() {
    std::shared_ptr<GameContent> content = BenchContent();
    auto& records = content->Treasures.TreasureDatas;
    const auto give = [&](Treasure treasure, std::shared_ptr<const TreasureSpinEventBase> effect) {
        records[treasure].treasure = treasure;
        records[treasure].SpinEvent = std::move(effect);
    };
    {
        auto e = std::make_shared<Treasure_SpinEvent_Spin_Gold>();
        e->PlusGold = MinMaxClass(1, 3);
        give(Treasure::Xenaris, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Spin_Item>();
        e->Turn = 2, e->PlusItems = {Item::Coin};
        give(Treasure::Bandits, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Turn_Spin_Gold>();
        e->Turn = 2, e->PlusGold = MinMaxClass(2, 4);
        give(Treasure::Fairy_Shoes, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Near_Item_Gold>();
        e->Items = {Item::Coin, Item::Key}, e->Near_Items = {Item::Slime, Item::Meat}, e->PlusGold = 1;
        give(Treasure::Guard_Head, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Item_Percent_Destroy>();
        e->Items = {Item::Herb}, e->Percent = 10;
        give(Treasure::Slime_Kill_Quest, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Item_Choice_Remove_Add_Item>();
        e->Turn = 2, e->AddItems = {Item::Pig, Item::Wood}, e->RandomFlag = true;
        give(Treasure::Lucky_Coin, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold>();
        e->PlusGold = 1, e->Gold_Stack = 2;
        give(Treasure::Wood_Spirit_Kill_Quest, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold>();
        e->Items = {Item::Wood}, e->PlusGold = 2, e->MaxStack = 2;
        give(Treasure::Trader, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Spin_End_Specific_Gold>();
        e->SpecificGold = 20, e->AddGold = 5;
        give(Treasure::Resurrection, e);
    }
    {
        auto e = std::make_shared<Treasure_SpinEvent_Item_Add_RarePercent>();
        e->Items = {Item::Coin, Item::Slime}, e->AddPercent = 1.2f;
        give(Treasure::Guild_Bank, e);
    }
    return content;
}

// 25 owned items of the plain catalogue and the ten treasures, set back before every spin (the
// adders and the absorbing stack change the collection) outside the measured time.
void BM_HeadlessSpinWithTreasures(benchmark::State& state) {
    const std::shared_ptr<const GameContent> content = TreasureContent();
    const std::vector<std::shared_ptr<StageItemData>> items = OwnedItems();
    std::vector<std::shared_ptr<StageTreasureData>> treasures;
    for (const auto& [treasure, record] : content->Treasures.TreasureDatas) {
        treasures.push_back(std::make_shared<StageTreasureData>(treasure));
    }
    BenchRun bench(content, {});
    for (auto _ : state) {
        state.PauseTiming();
        bench.SetBack(items, treasures);
        state.ResumeTiming();
        bench.Spin(state);
    }
    bench.Report(state);
}
BENCHMARK(BM_HeadlessSpinWithTreasures)->Unit(benchmark::kMicrosecond);

}  // namespace
