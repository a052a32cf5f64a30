/*
 * Defaults for effects that override only some operations; Effects is defined here because it
 * needs the complete IRun.
 */
#include "rulecore/SpinEventBase.h"

#include "rulecore/IRun.h"

IEffectPlayer& SpinEventCall::Effects() const {
    return run.Effects();
}

engine::Task SpinEventBase::Event(SpinEventCall) const {
    co_await engine::NextFrame();
}

void SpinEventBase::EventNow(SpinEventCall) const {}

engine::Task SpinEventBase::TurnEvent(SpinEventCall) const {
    return {};
}
