#pragma once
// Base of every item spin effect. The effect object belongs to its item record and is shared
// by every owned instance of that item, so it holds authored parameters only.

#include "catalogue/EffectObject.h"
#include "catalogue/Enums.h"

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
};
