#include "rulecore/SpinEventBase.h"

#include "slot/SlotMachine.h"

IEffectPlayer& SpinEventCall::Effects() const {
    return machine.Effects();
}

engine::Task SpinEventBase::Event(SpinEventCall) const {
    co_await engine::NextFrame();
}

void SpinEventBase::EventNow(SpinEventCall) const {}

engine::Task SpinEventBase::TurnEvent(SpinEventCall) const {
    return {};
}
