#pragma once
// One owned treasure with the counters its effect uses. A run owns at most one per Treasure.

#include <cstdint>
#include <memory>
#include <vector>

#include "catalogue/GameContent.h"
#include "catalogue/TreasureData.h"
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

    // The record's effect, or nullptr for a record without one. Every treasure hook asks this of
    // every owned treasure, many times a spin, so the record is looked up once per installed
    // content (GameContent::InstallCount) rather than in the catalogue every time.
    const TreasureSpinEventBase* GetSpinEvent() const {
        if (record_ && recordOf_ == treasure && recordInstall_ == GameContent::InstallCount()) {
            return record_->SpinEvent.get();
        }
        return LookUpSpinEvent();
    }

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
    const TreasureSpinEventBase* LookUpSpinEvent() const;

    // Where `treasure`'s record was found, under which install; not part of the saved state.
    mutable const TreasureData* record_ = nullptr;
    mutable Treasure recordOf_ = Treasure::Null;
    mutable uint64_t recordInstall_ = 0;
};
