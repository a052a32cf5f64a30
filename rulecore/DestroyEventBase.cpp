/*
 * Forwards effect playback to the run and defines the empty default event.
 */
#include "rulecore/DestroyEventBase.h"

#include "rulecore/IRun.h"

IEffectPlayer& DestroyEventCall::Effects() const {
    return run.Effects();
}

void DestroyEventBase::Event(DestroyEventCall) const {}
