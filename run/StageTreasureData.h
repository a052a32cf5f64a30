#pragma once
// One owned treasure with the counters its effect uses. A run owns at most one per Treasure.

#include <cstdint>
#include <memory>
#include <vector>

#include "rulecore/Enums.h"
#include "run/MemberKind.h"

class StageGameData;
class TreasureSpinEventBase;

class StageTreasureData {
public:
    static constexpr int32_t kMaxTurn = 999;

    // The record with every counter at its default, as a save is read into it. Treasure::Null is
    // only a placeholder for such a record.
    explicit StageTreasureData(Treasure treasure = Treasure::Null);

    // A treasure the run acquires now. Some effects start with a counter that depends on the run
    // so far (see TreasureRules::StartStack), which is why creation needs the run.
    static std::shared_ptr<StageTreasureData> Create(Treasure treasure, const StageGameData& run);

    Treasure treasure;
    // Gold produced in the current spin, paid out by the gold collection.
    int32_t Gold = 0;
    // Items produced in the current spin, shown flying from the treasure's cell.
    std::vector<Item> PlusItems;
    // Spins owned (or since the effect last fired), 0..kMaxTurn.
    int32_t Turn = 0;
    int32_t Stack = 0;

    // The record's effect; every treasure record has one. Asked for by every treasure hook, many
    // times a spin, so it is looked up once per installed content.
    const TreasureSpinEventBase* GetSpinEvent() const;

    void Before_Spin_Setting();
    // One more spin, clamped to 0..kMaxTurn.
    void SpinSetting();
    bool GetSameFlag(const StageTreasureData& other) const;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("treasure", self.treasure, MemberKind::Field);
        visit("Gold", self.Gold, MemberKind::Field);
        visit("PlusItems", self.PlusItems, MemberKind::Field);
        visit("Turn", self.Turn, MemberKind::Field);
        visit("Stack", self.Stack, MemberKind::Field);
    }

private:
    mutable const TreasureSpinEventBase* spinEvent_ = nullptr;
    mutable uint64_t spinEventGeneration_ = 0;  // 0: not looked up yet
};
