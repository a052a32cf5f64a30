#pragma once
// A spin fixture for the item-adding and neighbour-removal effects: builds a grid position by
// position, fills the rest when a test needs a full grid, writes down every destroy effect that
// plays, and tells what was played where.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "run/StageItemData.h"
#include "slot/SilentEffectPlayer.h"
#include "slot/SlotMachine.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

// A grid coordinate (x, y).
using GridPos = std::pair<int32_t, int32_t>;

class AddRemoveFixture : public SpinFixture {
protected:
    template <typename Effect>
    std::shared_ptr<Effect> Give(Item item) {
        auto effect = std::make_shared<Effect>();
        Record(item).SpinEvent = effect;
        return effect;
    }

    // The item's destroy effect writes into `destroyed` (and runs `action`, if any).
    std::shared_ptr<DestroyEvent_Test> LogDestroy(Item item) {
        auto effect = std::make_shared<DestroyEvent_Test>();
        effect->log = &destroyed;
        Record(item).DestroyEvent = effect;
        return effect;
    }

    // An owned instance at (x, y) in the next spin.
    std::shared_ptr<StageItemData> Put(Item item, int32_t x, int32_t y) {
        taken.emplace_back(x, y);
        return At(item, x, y);
    }
    // Puts `filler` on every position of the grid not taken yet, except those in `keepEmpty`.
    void FillRest(Item filler, const std::vector<GridPos>& keepEmpty = {}) {
        for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
            for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
                const GridPos at{x, y};
                if (Contains(taken, at) || Contains(keepEmpty, at)) continue;
                Put(filler, x, y);
            }
        }
    }

    // The next spin shows exactly these instances (already owned, e.g. from an earlier spin)
    // where given; other owned items sit it out.
    bool SpinWith(std::vector<FixedPlacement::Entry> entries) {
        FixedPlacement placement;
        placement.fixed = std::move(entries);
        Machine().SetNextPlacement(std::move(placement));
        taken.clear();
        return run->Spin();
    }
    bool SpinGrid() {
        taken.clear();
        return Spin();
    }

    bool Owned(const std::shared_ptr<StageItemData>& data) { return Contains(Data().HaveItems, data); }
    int32_t OwnedCount(Item item) {
        return static_cast<int32_t>(std::count_if(Data().HaveItems.begin(), Data().HaveItems.end(),
                                                  [item](const auto& data) { return data->item == item; }));
    }
    Item ItemAt(int32_t x, int32_t y) {
        const std::shared_ptr<StageItemData>& data = SlotAt(x, y).StageItem;
        return data ? data->item : Item::Null;
    }

    // Where each played effect of the kind was played, in playing order.
    std::vector<GridPos> PlayedAt(::Effect kind) {
        std::vector<GridPos> where;
        for (const SilentEffectPlayer::Played& played : Views().effects.played()) {
            if (played.kind == kind) where.emplace_back(played.x, played.y);
        }
        return where;
    }
    std::vector<std::pair<::Effect, GridPos>> Played() {
        std::vector<std::pair<::Effect, GridPos>> all;
        for (const SilentEffectPlayer::Played& played : Views().effects.played()) {
            all.push_back({played.kind, {played.x, played.y}});
        }
        return all;
    }
    std::vector<GridPos> DestroyedAt() {
        std::vector<GridPos> where;
        for (const EffectCall& call : destroyed) where.emplace_back(call.x, call.y);
        return where;
    }

    // The item fly-ins of the last spin.
    std::vector<std::pair<Item, Vector2>> FlownIn() {
        std::vector<std::pair<Item, Vector2>> items;
        for (const UpItemClass& item : Views().items.lists().back())
            items.emplace_back(item.item, item.StartPos);
        return items;
    }

    std::vector<EffectCall> destroyed;

private:
    template <typename List, typename Value>
    static bool Contains(const List& list, const Value& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }

    std::vector<GridPos> taken;
};
