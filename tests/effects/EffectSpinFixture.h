#pragma once
// Grid tests of the item transformation effects: a SpinFixture plus what these effects are
// watched by. Effects go on item records, the last words of consumed items are written down,
// owned instances can be shown again where they stood for a later spin, and played effects and
// grid contents are read by position.
//
//     auto& trade = GiveEffect<SpinEvent_Remove_NearItem_And_PlusItem>(Item::Wood_Box);
//     At(Item::Wood_Box, 1, 1);
//     At(Item::Slime, 0, 0);
//     WatchLastWords(Item::Slime);
//     Spin();

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "run/StageItemData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

class EffectSpinFixture : public SpinFixture {
protected:
    using PlayedAt = std::tuple<Effect, int32_t, int32_t>;  // effect, x, y (-1, -1 on the treasure row)

    // A fresh effect object of class T on the item's record, for the test to configure.
    template <typename T>
    T& GiveEffect(Item item) {
        auto effect = std::make_shared<T>();
        Record(item).SpinEvent = effect;
        return *effect;
    }

    // The item's destroy effect writes every call into lastWords and then runs `action`.
    void WatchLastWords(Item item, std::function<void(const DestroyEventCall&)> action = {}) {
        auto effect = std::make_shared<DestroyEvent_Test>();
        effect->log = &lastWords;
        effect->action = std::move(action);
        Record(item).DestroyEvent = effect;
    }
    int32_t LastWordsOf(Item item) const {
        return static_cast<int32_t>(
            std::count_if(lastWords.begin(), lastWords.end(),
                          [item](const EffectCall& call) { return call.item == item; }));
    }

    // Shows an owned instance at (x, y) in the next SpinPlaced(), with the others given so.
    void PlaceAgain(std::shared_ptr<StageItemData> data, int32_t x, int32_t y) {
        again_.fixed.push_back({std::move(data), x, y});
    }
    bool SpinPlaced() {
        Machine().SetNextPlacement(std::move(again_));
        again_ = {};
        return run->Spin();
    }

    int32_t Owned(Item item) {
        return static_cast<int32_t>(std::count_if(Data().HaveItems.begin(), Data().HaveItems.end(),
                                                  [item](const auto& data) { return data->item == item; }));
    }
    bool OwnsInstance(const std::shared_ptr<StageItemData>& data) {
        return std::find(Data().HaveItems.begin(), Data().HaveItems.end(), data) != Data().HaveItems.end();
    }
    // Item::Null for an empty slot.
    Item ItemAt(int32_t x, int32_t y) {
        const Slot& slot = SlotAt(x, y);
        return slot.StageItem ? slot.StageItem->item : Item::Null;
    }
    // Every slot of the grid not yet taken gets a plain Coin.
    void FillTheRestWithCoins(const std::vector<std::pair<int32_t, int32_t>>& taken) {
        for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
            for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
                if (std::find(taken.begin(), taken.end(), std::make_pair(x, y)) == taken.end())
                    At(Item::Coin, x, y);
            }
        }
    }

    std::vector<PlayedAt> Played() {
        std::vector<PlayedAt> played;
        for (const SilentEffectPlayer::Played& p : Views().effects.played())
            played.emplace_back(p.kind, p.x, p.y);
        return played;
    }

    // Game seconds one spin takes once `build` has set up its grid; the owned items and treasures
    // are dropped afterwards, so the same grid can be built again with other effect lengths.
    double SpinSeconds(const std::function<void()>& build) {
        build();
        const double start = run->Now();
        EXPECT_TRUE(Spin());
        const double seconds = run->Now() - start;
        Data().HaveItems.clear();
        Data().HaveTreasures.clear();
        Machine().TreasureSlotManager.SlotSetting();
        return seconds;
    }
    void SetDurations(std::initializer_list<std::pair<Effect, float>> durations) {
        for (const auto& [effect, seconds] : durations) Views().effects.SetDuration(effect, seconds);
    }
    // How much longer the spin of `build`'s grid takes when the self effect (Heart) lasts 0.1 s,
    // the target effect (Blade) 0.2 s and the added effect (Shake) 0.5 s than when all are instant:
    // the waits the effect's pacing adds, whatever the frames around them cost.
    double SecondsWaited(const std::function<void()>& build) {
        SetDurations({{Effect::Heart, 0}, {Effect::Blade, 0}, {Effect::Shake, 0}});
        const double instant = SpinSeconds(build);
        SetDurations({{Effect::Heart, 0.1f}, {Effect::Blade, 0.2f}, {Effect::Shake, 0.5f}});
        return SpinSeconds(build) - instant;
    }

    std::vector<EffectCall> lastWords;

private:
    FixedPlacement again_;
};
