#pragma once
// The state of one run: owned items and treasures, gold, tokens, the phase it was left in, the
// advertisement counters, experience tallies and its log. It holds data and bookkeeping only;
// the rules that change it live with the controller, the machine and the effects.
//
// Members the game declares as properties (State, NowJob, ...) are plain public members here like
// the fields: a getter/setter pair without behaviour would add nothing. VisitFields still reports
// which kind each member is, for a serializer that writes the two differently.
//
// Owned instances are shared_ptr and compared by identity. A run state is therefore move-only: a
// copy would share those instances between two runs.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "rulecore/Enums.h"
#include "run/MemberKind.h"
#include "run/OwnedTreasureIndex.h"
#include "run/Player_Log_Data.h"
#include "run/StageGameStateData.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"

class StageGameData {
public:
    StageGameData();
    StageGameData(StageGameData&&) = default;
    StageGameData& operator=(StageGameData&&) = default;
    StageGameData(const StageGameData&) = delete;
    StageGameData& operator=(const StageGameData&) = delete;

    // Owned items in order of acquisition; one entry per instance.
    std::vector<std::shared_ptr<StageItemData>> HaveItems;
    // Owned treasures in order of acquisition; at most one per Treasure.
    std::vector<std::shared_ptr<StageTreasureData>> HaveTreasures;
    GameState State = GameState::Main;  // property
    StageGameStateData StateData;
    Job NowJob = Job::Adventurer;                                // property
    Job LastJob = Job::Adventurer;                               // property
    StageDifficulty NowStageDifficulty = StageDifficulty::Easy;  // property
    int32_t GameMoney = 0;                                       // property
    int32_t Remove_Item = 0;                                     // property: removal tokens
    int32_t Spin_Item = 0;                                       // property: spin tokens
    int32_t SpinCount = 0;                                       // property
    int32_t AdsSpinItemCount = 0;                                // property
    int32_t AdsRemoveItemCount = 0;                              // property
    int32_t AdsSpinCount = 0;                                    // property
    bool GameFinishAdsFlag = false;                              // property
    std::map<ExperienceAct, int32_t> ExperienceCount;
    // Pending factors on the rarity weights of the next item offer, which empties it.
    std::map<ItemRare, float> MultipleRarePercet;
    Player_Log_Data LogData;

    // A new run's start values. Job and difficulty are the player's choice and stay.
    void Reset();
    // Empties the pending offer, then enters the phase; the caller fills the offer where the
    // phase has one.
    void ChangeGameState(GameState state);
    // A run with at least one spin can be resumed.
    bool LoadGameFlag() const;
    // End of a spin: the spin counters and the advertisement spin counters rise by one.
    void GameSpin();
    // Spends one removal (spin) token and logs it; false and nothing changed when there is none.
    bool UseRemoveItem();
    bool UseSpinItem();

    void AddHaveItem(std::shared_ptr<StageItemData> data);
    // Removes that very instance (first occurrence) and logs its item, even if it was not owned.
    // The instance may be freed by the call when the run held its last reference.
    void RemoveHaveItem(const StageItemData& data);
    void AddHaveTreasure(std::shared_ptr<StageTreasureData> data);
    void RemoveHaveTreasure(const StageTreasureData& data);

    void PlusRarePercent(ItemRare rare, float multiple);
    void AddExperienceCount(ExperienceAct act);
    // The last instalment has been paid: the run is cleared, whatever happens after.
    bool IsCleared() const { return ExperienceCount.contains(ExperienceAct::Clear); }

    // Queries hand out the owned instances themselves (shared), in acquisition order.
    std::shared_ptr<StageTreasureData> FindTreasure(Treasure treasure) const;
    // The owned treasures whose record's effect reports the kind; records without one are skipped.
    std::vector<std::shared_ptr<StageTreasureData>> GetEventTreasures(TreasureSpinEvent kind) const;
    // The same without a copy, for the treasure hooks: positions in HaveTreasures and the effects,
    // in acquisition order, valid until HaveTreasures or the catalogue changes.
    std::span<const OwnedTreasureIndex::Entry> TreasuresOfKind(TreasureSpinEvent kind) const {
        return treasureIndex_.Of(kind, HaveTreasures);
    }
    std::vector<std::shared_ptr<StageItemData>> GetAllStageItem(const std::vector<Item>& items) const;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("HaveItems", self.HaveItems, MemberKind::Field);
        visit("HaveTreasures", self.HaveTreasures, MemberKind::Field);
        visit("State", self.State, MemberKind::Property);
        visit("StateData", self.StateData, MemberKind::Field);
        visit("NowJob", self.NowJob, MemberKind::Property);
        visit("LastJob", self.LastJob, MemberKind::Property);
        visit("NowStageDifficulty", self.NowStageDifficulty, MemberKind::Property);
        visit("GameMoney", self.GameMoney, MemberKind::Property);
        visit("Remove_Item", self.Remove_Item, MemberKind::Property);
        visit("Spin_Item", self.Spin_Item, MemberKind::Property);
        visit("SpinCount", self.SpinCount, MemberKind::Property);
        visit("AdsSpinItemCount", self.AdsSpinItemCount, MemberKind::Property);
        visit("AdsRemoveItemCount", self.AdsRemoveItemCount, MemberKind::Property);
        visit("AdsSpinCount", self.AdsSpinCount, MemberKind::Property);
        visit("GameFinishAdsFlag", self.GameFinishAdsFlag, MemberKind::Property);
        visit("ExperienceCount", self.ExperienceCount, MemberKind::Field);
        visit("MultipleRarePercet", self.MultipleRarePercet, MemberKind::Field);
        visit("LogData", self.LogData, MemberKind::Field);
    }

private:
    // Derived from HaveTreasures and the catalogue whenever they differ from what it was built
    // from; not part of the run's state.
    OwnedTreasureIndex treasureIndex_;
};

// The run in progress (one per thread). It outlives every controller (one per game scene), so the
// machine, the slots and the effects read the same run that the controller changes.
StageGameData& AccessGameData();
