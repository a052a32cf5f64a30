/*
 * Rolls for all neighbours first and changes their multipliers without suspending, then plays the
 * effects of the hits under one wait.
 */
#include "effects/gold/SpinEvent_Near_Slot_Near_Gold_Multiple.h"

#include "rulecore/RandomSources.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Near_Slot_Near_Gold_Multiple::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("RandomPercent", RandomPercent);
    fields.Field("GoldMultiple", GoldMultiple);
}

engine::Task SpinEvent_Near_Slot_Near_Gold_Multiple::Event(SpinEventCall call) const {
    const float chance = RandomPercent / 100.0f;
    SlotList hit;
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        // Skipped before the roll, so an empty slot uses up no random number.
        if (!neighbour->StageItem) continue;
        // Only a roll above the chance misses: at 25 percent a roll of exactly 0.25 hits, and at 0
        // percent a roll of exactly 0 still does.
        if (RandomSources::Engine().Value() > chance) continue;
        neighbour->StageItem->Multiple *= GoldMultiple;
        hit.push_back(neighbour);
    }
    EffectWait wait(call.Effects());
    if (!hit.empty()) {
        wait.Play(SelfEffect, call.slot);
        for (Slot* target : hit) wait.Play(TargetEffect, *target);
    }
    co_await wait;
}
