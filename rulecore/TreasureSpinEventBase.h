#pragma once
// Base of every treasure effect. The kind names the hook at which the treasure acts; the
// counters it uses live on the owned treasure, never here.

#include "rulecore/EffectObject.h"
#include "rulecore/Enums.h"

class TreasureSpinEventBase : public EffectObject {
public:
    virtual TreasureSpinEvent GetTreasureSpinEvent() const = 0;
    // Which counter of the owned treasure its cell shows: Turn first, else Stack, else none.
    virtual bool GetShowTurnFlag() const { return false; }
    virtual bool GetShowStackFlag() const { return false; }

    bool CheckSameSpinEvent(TreasureSpinEvent kind) const { return GetTreasureSpinEvent() == kind; }
};
