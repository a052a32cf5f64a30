#pragma once
// Base of the effects a treasure plays when it is destroyed (by its own age, or given up for an
// instalment). Authored parameters only; the record owns it and every run shares it.

#include <memory>

#include "engine/core/Task.h"
#include "rulecore/EffectObject.h"
#include "rulecore/Enums.h"

class IRun;
class StageTreasureData;

struct TreasureDestroyCall {
    IRun& game;
    std::shared_ptr<StageTreasureData> treasure;  // still owned while the effect plays
};

class TreasureDestroyEventBase : public EffectObject {
public:
    virtual TreasureDestroyEvent GetTreasureDestroyEvent() const = 0;

    bool CheckSameSpinEvent(TreasureDestroyEvent kind) const { return GetTreasureDestroyEvent() == kind; }

    // Plays the effect and ends once what it gives has been shown and credited; the caller then
    // removes the treasure. The default gives nothing.
    virtual engine::Task Event(TreasureDestroyCall call) const;
};
