#pragma once
// The machine of the game scene: five reels whose stopped slots form the visible grid of 5 x 4
// on which every effect acts, the treasure row, and the spin itself, from the per-spin reset
// through the reel roll and the effect phases to the gold collection and the hand-over to the
// offer or the tax.
//
// Grid coordinates: x = reel 0..4 from the left, y = visible row 0..3 from the top. Every scan
// runs column by column (x = 0 to 4) and inside a column row by row (y = 0 to 3).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "engine/core/TaskOwner.h"
#include "rulecore/Enums.h"
#include "rulecore/Vector.h"
#include "slot/CallbackList.h"
#include "slot/SlotList.h"
#include "slot/SlotReel.h"
#include "slot/SlotViews.h"
#include "slot/TreasureSlotManager.h"

class IRun;
class ImageRef;
class StageItemData;

// What the next spin shows instead of scattering every owned item (the scenario runner's and
// the tests' fixed grids). With fixed items the reels do not roll for that spin and the fixed
// items stand at their grid positions; `scattered` is placed by the ordinary rule on the slots
// left free (with no fixed item, the reels roll and only `scattered` is placed). Owned items in
// neither list sit that spin out.
struct FixedPlacement {
    struct Entry {
        std::shared_ptr<StageItemData> item;
        int32_t x = 0;
        int32_t y = 0;
    };
    std::vector<Entry> fixed;
    std::vector<std::shared_ptr<StageItemData>> scattered;
};

class SlotMachine {
public:
    static constexpr int32_t Machine_X_Size = 5;
    static constexpr int32_t Machine_Y_Size = 4;
    static constexpr float kReelSpacing = 200.0f;  // canvas units between reel centres

    std::array<SlotReel, Machine_X_Size> Reels;
    ::TreasureSlotManager TreasureSlotManager;
    bool startSpin = false;
    // Raised at the very end of every spin, after the hand-over to the offer or the tax.
    CallbackList SpinFinishEvent;

    engine::TaskOwner tasks;

    // `run` owns the machine; `emptyImage` (what an empty slot shows) must outlive it.
    SlotMachine(IRun& run, engine::Scheduler& scheduler, const SlotViews& views, const ImageRef& emptyImage);
    SlotMachine(const SlotMachine&) = delete;
    SlotMachine& operator=(const SlotMachine&) = delete;

    // ---- Grid queries ----
    // The slot shown at (x, y); nullptr off the grid or while that reel rolls.
    Slot* GetSlot(int32_t x, int32_t y) const;
    SlotList GetShowSlots() const;
    SlotList GetEmptySlots() const;
    // The sources of a phase: visible slots whose item's record has a spin effect of that kind,
    // leaving out items that an owned treasure silences.
    SlotList GetSpinEventSlots(SpinEvent kind) const;
    Slot* FindSlotByStageItemData(const StageItemData& data) const;
    // Up to eight neighbours in the order (x-1, y-1), (x-1, y), (x-1, y+1), (x, y-1), (x, y+1),
    // (x+1, y-1), (x+1, y), (x+1, y+1), empty slots included. Empty when the slot's recorded
    // coordinate is off the grid.
    SlotList GetNearSlot(const Slot& slot) const;
    // The other visible slots of the slot's row (x ascending) / column (y ascending).
    SlotList GetRowSlot(const Slot& slot) const;
    SlotList GetColumnSlot(const Slot& slot) const;
    // Where a slot stands on the canvas, for the gold and item fly-ups.
    Vector2 SlotPosition(const Slot& slot) const;

    // ---- Setup ----
    // Scatters the owned items over the reels' physical slots (see SlotMachine.cpp).
    void Setting(std::vector<std::shared_ptr<StageItemData>>& items);
    void Initial();
    void Before_Spin_Setting();
    // Applies to the next spin only.
    void SetNextPlacement(FixedPlacement placement);

    // ---- The spin ----
    void PressSpinBtn();
    bool GetNowSpinFlag() const { return startSpin; }
    // The running spin's task (done when no spin runs), for headless drivers.
    const engine::TaskHandle& SpinTask() const { return spinTask_; }

    engine::Task SpinLogicAsync();
    engine::Task SpinAsync();
    engine::Task AddGold();
    void Add_RarePercent();
    void SpinFinish();

    // SpinFinishEvent.Add / Remove. Returns an id for RemoveSpinFinishListener.
    int32_t AddSpinFinishListener(std::function<void()> listener) {
        return SpinFinishEvent.Add(std::move(listener));
    }
    void RemoveSpinFinishListener(int32_t id) { SpinFinishEvent.Remove(id); }

    // The destroy flow of the item on a visible slot: empties it (the slot keeps its Gold) and
    // plays the item's last words. Called by StageGameManager::DestroyItem.
    void DestroyEvent(Slot& slot);

    IEffectPlayer& Effects() const { return *views_.effects; }
    // The popups the spin's end hands over to; set by the controller before the first spin.
    void SetPopups(IRunPopups& popups) { popups_ = &popups; }
    IRun& Run() const { return run_; }

private:
    // The common shape of an effect phase: the sources are taken once, then each source whose
    // item still has an effect of the kind gets its step, one after the other.
    enum class PhaseStep { Event, TurnEvent };
    engine::Task RunPhase(SpinEvent kind, PhaseStep step = PhaseStep::Event);
    void RunPhaseNow(SpinEvent kind);
    engine::Task RunPhases();

    void Place(std::vector<std::shared_ptr<StageItemData>>& items,
               const std::array<bool, Machine_X_Size * SlotReel::kSlotCount>& reserved);
    void ShowFixedPlacement(FixedPlacement placement);
    // Every visible slot learns its coordinate and its item one more spin on the grid; the
    // treasures age by one spin.
    void RecordStopPositions();

    IRun& run_;
    engine::Scheduler& scheduler_;
    SlotViews views_;
    IRunPopups* popups_ = nullptr;
    engine::TaskHandle spinTask_;
    std::unique_ptr<FixedPlacement> nextPlacement_;
};
