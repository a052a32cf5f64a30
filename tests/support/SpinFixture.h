#pragma once
// A headless run on a complete test catalogue (every item 1 gold unless a test says otherwise),
// with a fresh process-wide run state and seeded random sources. Tests build exactly the grid a
// rule needs and spin it:
//
//     auto slime = At(Item::Slime, 2, 1);   // owned, stands at (2, 1) in the next spin
//     Spin();

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/StageGameManager.h"
#include "headless/HeadlessRun.h"
#include "rulecore/ScopedRandomSources.h"
#include "slot/Slot.h"
#include "tests/support/TestContent.h"

class SpinFixture : public ::testing::Test {
protected:
    SpinFixture() : content(TestContent::Complete()) {
        StageGameManager::AccessGameData() = StageGameData();
        StageGameManager::AccessPlayerData() = PlayerData();
        run = std::make_unique<HeadlessRun>();
        Game().BuildDrawPools();
    }
    ~SpinFixture() override {
        run.reset();
        StageGameManager::AccessGameData() = StageGameData();
        StageGameManager::AccessPlayerData() = PlayerData();
    }

    StageGameData& Data() { return StageGameManager::AccessGameData(); }
    StageGameManager& Game() { return run->Game(); }
    SlotMachine& Machine() { return run->Machine(); }
    HeadlessSlotViews& Views() { return run->Views(); }
    ItemData& Record(Item item) { return content.Get().Items.ItemDatas[item]; }

    // An owned instance that the next spin scatters like any other.
    std::shared_ptr<StageItemData> Own(Item item) {
        auto data = std::make_shared<StageItemData>(item);
        Data().AddHaveItem(data);
        return data;
    }
    // An owned instance standing at (x, y) in the next spin; the reels do not roll for it.
    std::shared_ptr<StageItemData> At(Item item, int32_t x, int32_t y) {
        auto data = Own(item);
        placement.fixed.push_back({data, x, y});
        fixedPending = true;
        return data;
    }
    // Shows an owned instance at (x, y) right now, outside a spin.
    std::shared_ptr<StageItemData> ShowNow(Item item, int32_t x, int32_t y) {
        auto data = Own(item);
        SlotAt(x, y).Setting(data);
        return data;
    }
    // The machine at rest as after a spin: every visible slot knows its coordinate.
    void Stop() {
        for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
            for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) SlotAt(x, y).SpinSetting(x, y);
        }
    }

    bool Spin() {
        if (fixedPending) {
            Machine().SetNextPlacement(std::move(placement));
            placement = {};
            fixedPending = false;
        }
        return run->Spin();
    }

    Slot& SlotAt(int32_t x, int32_t y) { return *Machine().GetSlot(x, y); }
    // The gold list the last spin handed to the gold counter.
    const std::vector<UpGoldClass>& LastGoldList() { return Views().gold.lists().back(); }

    TestContent content;
    ScopedRandomSources random = ScopedRandomSources::Seeded(1);
    std::unique_ptr<HeadlessRun> run;

private:
    FixedPlacement placement;
    bool fixedPending = false;
};
