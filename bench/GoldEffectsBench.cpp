// What the gold effects add to one headless spin: a full grid of 20 plain items against the same
// grid where every item carries one of the gold effects (neighbour scans, row scans, rolls, an
// inventory scan, the rarity factors), and a grid whose items are destroyed with last words. The
// clock fast-forwards, so the numbers are the rules' own cost, not animation time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "catalogue/GameContent.h"
#include "controller/StageGameManager.h"
#include "effects/destroy/DestroyEvent_Add_Gold.h"
#include "effects/destroy/DestroyEvent_Near_Slot_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Add_Percent_Gold.h"
#include "effects/gold/SpinEvent_Add_RarePercent.h"
#include "effects/gold/SpinEvent_Inven_Item_Plus_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Near_Slot_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Row_Item_Gold.h"
#include "effects/gold/SpinEvent_Turn_PlusGold.h"
#include "headless/HeadlessRun.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/StageItemData.h"

namespace {

// Nine items, one per gold effect, each listing all nine, so every scan finds matches.
const Item kGoldItems[] = {Item::Coin,        Item::Slime,       Item::Key,        Item::Wood_Box,  Item::Pig,
                           Item::Great_Bless, Item::Agnex_Curse, Item::Dragon_Cub, Item::Bronze_Box};

std::vector<Item> AllGoldItems() {
    return std::vector<Item>(std::begin(kGoldItems), std::end(kGoldItems));
}

std::vector<std::shared_ptr<const SpinEventBase>> GoldEffects() {
    const std::vector<Item> all = AllGoldItems();
    auto nearGold = std::make_shared<SpinEvent_Near_Item_Gold>();
    nearGold->NearItems = all;
    nearGold->AddGold = 1;
    auto nearNear = std::make_shared<SpinEvent_Near_Item_Near_Gold>();
    nearNear->NearItems = all;
    nearNear->PlusGold = 1;
    auto nearMultiple = std::make_shared<SpinEvent_Near_Item_Near_Gold_Multiple>();
    nearMultiple->NearItems = all;
    nearMultiple->GoldMultiple = 1.1f;
    auto slotMultiple = std::make_shared<SpinEvent_Near_Slot_Near_Gold_Multiple>();
    slotMultiple->RandomPercent = 50;
    slotMultiple->GoldMultiple = 1.1f;
    auto row = std::make_shared<SpinEvent_Row_Item_Gold>();
    row->Items = all;
    row->AddGold = 1;
    auto turn = std::make_shared<SpinEvent_Turn_PlusGold>();
    turn->Turn = 2;
    turn->AddGold = 3;
    auto percent = std::make_shared<SpinEvent_Add_Percent_Gold>();
    percent->Percent = 50;
    percent->PlusGold = 2;
    auto inventory = std::make_shared<SpinEvent_Inven_Item_Plus_Gold>();
    inventory->InvenItems = all;
    inventory->PlusGold = 1;
    auto rare = std::make_shared<SpinEvent_Add_RarePercent>();
    rare->MultipleValue = 1.5f;
    return {nearGold, nearNear, nearMultiple, slotMultiple, row, turn, percent, inventory, rare};
}

// A catalogue of the nine items, a long tax schedule so the benchmark never reaches a payment,
// and flat offer weights.
std::shared_ptr<GameContent> Content(bool withEffects, bool withLastWords) {
    auto content = std::make_shared<GameContent>();
    const auto effects = GoldEffects();
    auto addGold = std::make_shared<DestroyEvent_Add_Gold>();
    addGold->Gold = MinMaxClass(1, 5);
    auto multiply = std::make_shared<DestroyEvent_Near_Slot_Gold_Multiple>();
    multiply->Multiple = 1.5f;
    for (size_t i = 0; i < std::size(kGoldItems); ++i) {
        ItemData& record = content->Items.ItemDatas[kGoldItems[i]];
        record.Item = kGoldItems[i];
        record.SpinGold = 1;
        if (withEffects) record.SpinEvent = effects[i];
        if (withLastWords)
            record.DestroyEvent = i % 2 == 0 ? std::shared_ptr<const DestroyEventBase>(addGold)
                                             : std::shared_ptr<const DestroyEventBase>(multiply);
    }
    BalanceData& balance = content->Balance.BalanceData;
    balance.DifficultyData[StageDifficulty::Easy] = {{100}, 1, 1};
    balance.Stage_Turn_List = {1 << 30};
    const RareWeights weights{{ItemRare::Normal, 1.0f}};
    balance.Stage_ItemRare_Gacha_Percent = {weights};
    balance.Stage_TreasureRare_Gacha_Percent = {weights};
    balance.Random_Rare_Percent = weights;
    return content;
}

// Owns a full grid of instances and shows them at the same places in every spin.
class FullGrid {
public:
    FullGrid(bool withEffects, bool withLastWords) {
        GameContent::Install(Content(withEffects, withLastWords));
        StageGameManager::AccessGameData() = StageGameData();
        run_ = std::make_unique<HeadlessRun>();
        run_->Game().BuildDrawPools();
        for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
            for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
                auto owned = std::make_shared<StageItemData>(kGoldItems[(x * 4 + y) % std::size(kGoldItems)]);
                StageGameManager::AccessGameData().AddHaveItem(owned);
                entries_.push_back({owned, x, y});
            }
        }
    }
    ~FullGrid() {
        run_.reset();
        StageGameManager::AccessGameData() = StageGameData();
        GameContent::Install(nullptr);
    }

    bool Spin() {
        run_->Machine().SetNextPlacement(FixedPlacement{entries_, {}});
        return run_->Spin();
    }
    StageGameManager& Game() { return run_->Game(); }
    const std::vector<FixedPlacement::Entry>& Entries() const { return entries_; }

private:
    std::unique_ptr<HeadlessRun> run_;
    std::vector<FixedPlacement::Entry> entries_;
};

void BM_SpinFullGridPlainItems(benchmark::State& state) {
    auto random = ScopedRandomSources::Seeded(1);
    FullGrid grid(false, false);
    for (auto _ : state) {
        if (!grid.Spin()) state.SkipWithError("the spin did not finish");
    }
}
BENCHMARK(BM_SpinFullGridPlainItems);

void BM_SpinFullGridGoldEffects(benchmark::State& state) {
    auto random = ScopedRandomSources::Seeded(1);
    FullGrid grid(true, false);
    for (auto _ : state) {
        if (!grid.Spin()) state.SkipWithError("the spin did not finish");
    }
}
BENCHMARK(BM_SpinFullGridGoldEffects);

// Destroying every visible item with its last words (gold or a neighbour multiplier), outside
// a spin; the grid is shown again, untimed, before each round.
void BM_DestroyFullGridWithLastWords(benchmark::State& state) {
    auto random = ScopedRandomSources::Seeded(1);
    FullGrid grid(false, true);
    for (auto _ : state) {
        state.PauseTiming();
        StageGameData& run = StageGameManager::AccessGameData();
        for (const FixedPlacement::Entry& entry : grid.Entries()) {
            if (std::find(run.HaveItems.begin(), run.HaveItems.end(), entry.item) == run.HaveItems.end()) {
                run.AddHaveItem(entry.item);
            }
        }
        if (!grid.Spin()) state.SkipWithError("the spin did not finish");
        state.ResumeTiming();
        for (const FixedPlacement::Entry& entry : grid.Entries()) grid.Game().DestroyItem(entry.item, true);
    }
}
BENCHMARK(BM_DestroyFullGridWithLastWords);

}  // namespace
