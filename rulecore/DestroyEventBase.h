#pragma once
// Base of every item destroy effect (the item's last words). Owned by the item record and
// shared by every instance; authored parameters only.
//
// SlotMachine::DestroyEvent empties the slot, then calls Event once. A destroy effect acts at
// once inside the effect that destroyed the item: it may start visual effects but never waits.

#include <memory>

#include "rulecore/EffectObject.h"
#include "rulecore/Enums.h"

class Slot;
class SlotMachine;
class IRun;
class StageItemData;
struct IEffectPlayer;

struct DestroyEventCall {
    IRun& run;  // AddItem, DestroyItem, the draws, the run's data
    SlotMachine& machine;
    Slot& slot;                           // where the item stood; already empty, it keeps its Gold
    std::shared_ptr<StageItemData> item;  // the destroyed instance
    float multiple;                       // its Multiple at the moment it was destroyed

    IEffectPlayer& Effects() const;
};

class DestroyEventBase : public EffectObject {
public:
    virtual DestroyEvent GetDestroyEvent() const = 0;
    // Whether the owned item's TurnIndex is shown as the turn counter on its slot.
    virtual bool GetShowTurnFlag() const { return false; }

    bool CheckSameDestroyEvent(DestroyEvent kind) const { return GetDestroyEvent() == kind; }

    // The last words. The default leaves nothing.
    virtual void Event(DestroyEventCall call) const;
};
