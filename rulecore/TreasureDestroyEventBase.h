#pragma once
// Base of the effects a treasure plays when it is destroyed.

#include "rulecore/EffectObject.h"
#include "rulecore/Enums.h"

class TreasureDestroyEventBase : public EffectObject {
public:
    virtual TreasureDestroyEvent GetTreasureDestroyEvent() const = 0;

    bool CheckSameSpinEvent(TreasureDestroyEvent kind) const { return GetTreasureDestroyEvent() == kind; }
};
