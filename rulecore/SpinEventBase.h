#pragma once
// Base of every item spin effect. The effect object belongs to its item record and is shared
// by every owned instance of that item, so it holds authored parameters only; everything that
// changes lives on the owned instance (call.item) and on the slots.
//
// A phase of the spin finds its sources once (SlotMachine::GetSpinEventSlots), then gives each
// source whose item still has an effect of the phase's kind one call, in scan order, and waits
// for it before the next source. Which operation it calls depends on the phase:
//   Event      most phases: one timed step per source, waited for;
//   EventNow   Turn_PlusGold, Inven_Item_Plus_Gold, Add_RarePercent: every source in one go;
//   TurnEvent  the turn step of an effect that also acts in the Turn_PlusGold phase.
// See docs/spin.md for how to add a class.

#include <memory>

#include "engine/core/Task.h"
#include "rulecore/EffectObject.h"
#include "rulecore/Enums.h"

class Slot;
class SlotMachine;
class IRun;
class StageItemData;
struct IEffectPlayer;

// What a phase hands an effect when its source's turn comes.
struct SpinEventCall {
    IRun& run;                            // AddItem, DestroyItem, the draws, the run's data
    SlotMachine& machine;                 // the grid: GetNearSlot, GetRowSlot, GetColumnSlot, ...
    Slot& slot;                           // the source slot
    std::shared_ptr<StageItemData> item;  // the instance standing on it when its turn came

    IEffectPlayer& Effects() const;  // for EffectWait
};

class SpinEventBase : public EffectObject {
public:
    // The kind decides in which phase of the spin the effect runs.
    virtual SpinEvent GetSpinEvent() const = 0;
    // Whether the owned item's TurnIndex / EternalPlusGold / Stack matters to this effect: the
    // slot shows that counter, and item lists keep instances with different counters apart.
    virtual bool GetShowTurnFlag() const { return false; }
    virtual bool GetShowEternalFlag() const { return false; }
    virtual bool GetShowStackFlag() const { return false; }

    bool CheckSameSpinEvent(SpinEvent kind) const { return GetSpinEvent() == kind; }

    // The effect's step in a waiting phase. The default does nothing for one frame.
    virtual engine::Task Event(SpinEventCall call) const;
    // The effect's step in a phase that runs all sources at once. The default does nothing.
    virtual void EventNow(SpinEventCall call) const;
    // The turn step of an effect that acts twice in a spin. The default ends at once.
    virtual engine::Task TurnEvent(SpinEventCall call) const;
};
