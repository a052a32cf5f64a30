/*
 * Makes one roll per run and, on a hit, pays the slot before waiting for the effect, so the gold
 * does not depend on the animation. Percent 25 gives a threshold of 0.25.
 */
#include "effects/gold/SpinEvent_Add_Percent_Gold.h"

#include "rulecore/RandomSources.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void SpinEvent_Add_Percent_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("Percent", Percent);
    fields.Field("PlusGold", PlusGold);
}

engine::Task SpinEvent_Add_Percent_Gold::Event(SpinEventCall call) const {
    // Strictly below: at 100 % only a roll of exactly 1 misses, at 0 % nothing hits.
    if (RandomSources::Engine().Value() < Percent / 100.0f) {
        call.slot.Gold = AddGoldSaturated(call.slot.Gold, PlusGold);
        EffectWait wait(call.Effects());
        wait.Play(SelfEffect, call.slot);
        co_await wait;
    }
    // Reached on a miss too, so the event takes at least one frame.
    co_await engine::NextFrame();
}
