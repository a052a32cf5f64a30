#pragma once
// The run as the rules below the controller see it: what an effect, a treasure hook or the
// machine may do to the run in progress. StageGameManager implements it; effects get it in their
// SpinEventCall / DestroyEventCall and never see the controller itself.
//
// Keep it to what those rules actually ask for. A new treasure kind that needs one more thing of
// the run adds one function here and its one-line forward in StageGameManager.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "rulecore/Enums.h"

namespace engine {
class Scheduler;
}
class Slot;
class SlotMachine;
class StageGameData;
class StageItemData;
class StageTreasureData;
struct IEffectPlayer;
struct SlotViews;

class IRun {
public:
    // ---- Items and treasures ----
    // Adds one item: on `slot` when that is empty, on a random empty visible slot when no slot is
    // given, or nowhere (owned, placed from the next spin on). Returns where it landed.
    virtual Slot* AddItem(Item item, Slot* slot, bool ExperienceFlag) = 0;
    // Removes that very owned instance; with eventFlag a visible one is destroyed with its last
    // words and the treasures' destruction hooks.
    virtual void DestroyItem(std::shared_ptr<StageItemData> data, bool eventFlag) = 0;
    // Nothing (nullptr) when the run already owns the treasure.
    virtual std::shared_ptr<StageTreasureData> AddTresaure(Treasure treasure, bool ExperienceFlag) = 0;
    virtual engine::Task DestroyTreasure(std::shared_ptr<StageTreasureData> data) = 0;

    // ---- Draws ----
    // One item of a list, by the offer's rarity weights; Item::Null for an empty list.
    virtual Item GetRandomItem(const std::vector<Item>& items) const = 0;
    // Treasures the run does not own yet, by the offer's rarity weights / of one rarity.
    virtual std::vector<Treasure> GetRandomTreasures(int32_t count) = 0;
    virtual std::vector<Treasure> GetRandomTreasures(int32_t count, ItemRare rare) = 0;
    // The next offers hold `count` items of `rare` first.
    virtual void AddMustRareItem(ItemRare rare, int32_t count) = 0;

    // ---- Gold ----
    // Credits gold to the run at once, nothing shown (StageGameManager::PlusGold).
    virtual void GainGold(int32_t gold) = 0;
    // Gold gained outside the spin's collection: shown as one total by the gold counter, which
    // credits it to the run.
    virtual void PlusGoldShow(int32_t gold) = 0;

    // ---- The spin's hand-over (the machine asks) ----
    // The controller's per-spin reset, after the machine reset its slots.
    virtual void BeforeSpinSetting() = 0;
    // Whether the spin just finished ends a tax period; `last` when it is the final one.
    virtual bool GetTurnChangeFlag(bool& last) const = 0;

    // ---- What the run owns and where it is shown ----
    // The run's records (owned items and treasures, gold, the log).
    virtual StageGameData& GameData() = 0;
    virtual ::SlotMachine& Machine() = 0;
    // The scheduler the scene's timed sequences run on.
    virtual engine::Scheduler& Tasks() const = 0;
    virtual const SlotViews& Views() const = 0;
    // The scene's effect player (the one in Views()), for EffectWait.
    virtual IEffectPlayer& Effects() const = 0;

protected:
    ~IRun() = default;
};
