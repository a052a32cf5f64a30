#pragma once
// Grid tests of the treasure rules: an EffectSpinFixture plus treasures whose effects the test
// configures. A treasure can be owned as a save would give it (no acquisition hooks) or acquired
// through the run controller.
//
//     auto& gold = TreasureEffect<Treasure_SpinEvent_Spin_Gold>(Treasure::Bandits);
//     gold.PlusGold = MinMaxClass(3, 3);
//     OwnTreasure(Treasure::Bandits);
//     At(Item::Coin, 0, 0);
//     Spin();

#include <memory>

#include "run/StageTreasureData.h"
#include "tests/effects/EffectSpinFixture.h"

class TreasureFixture : public EffectSpinFixture {
protected:
    // A fresh effect object of class T on the treasure's record, for the test to configure.
    template <typename T>
    T& TreasureEffect(Treasure treasure) {
        auto effect = std::make_shared<T>();
        TreasureRecord(treasure).SpinEvent = effect;
        return *effect;
    }
    template <typename T>
    T& TreasureDestroyEffect(Treasure treasure) {
        auto effect = std::make_shared<T>();
        TreasureRecord(treasure).DestroyEvent = effect;
        return *effect;
    }
    TreasureData& TreasureRecord(Treasure treasure) {
        return content.Get().Treasures.TreasureDatas[treasure];
    }

    // Owned from now on, counters as given, without any acquisition hook; the row shows it.
    std::shared_ptr<StageTreasureData> OwnTreasure(Treasure treasure, int32_t turn = 0, int32_t stack = 0) {
        auto owned = std::make_shared<StageTreasureData>(treasure);
        owned->Turn = turn;
        owned->Stack = stack;
        Data().AddHaveTreasure(owned);
        Machine().TreasureSlotManager.SlotSetting();
        return owned;
    }
    // Through the run controller, experience counted.
    std::shared_ptr<StageTreasureData> Acquire(Treasure treasure) {
        return Game().AddTresaure(treasure, true);
    }

    using EffectSpinFixture::Owned;
    StageTreasureData& Owned(Treasure treasure) { return *Data().FindTreasure(treasure); }
    TreasureSlotManager& Row() { return Machine().TreasureSlotManager; }

    int64_t Credited() { return Views().gold.credited(); }
    // The gold the last spin credited.
    int64_t LastSpinGold() {
        int64_t sum = 0;
        for (const UpGoldClass& gold : LastGoldList()) sum += gold.Gold;
        return sum;
    }
};
