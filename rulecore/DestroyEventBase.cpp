#include "rulecore/DestroyEventBase.h"

#include "slot/SlotMachine.h"

IEffectPlayer& DestroyEventCall::Effects() const {
    return machine.Effects();
}

void DestroyEventBase::Event(DestroyEventCall) const {}
