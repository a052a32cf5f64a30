/*
 * Rolls once per spin and, on a hit, adds either one evenly picked item or the whole list through
 * the shared AddOne.
 */
#include "effects/addremove/SpinEvent_Add_Percent_Item.h"

#include "effects/addremove/SpinEvent_AddItem.h"
#include "rulecore/RandomSources.h"
#include "run/MathSystem.h"
#include "slot/EffectWait.h"

void SpinEvent_Add_Percent_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("Percent", Percent);
    fields.Field("AddItems", AddItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("RandomFlag", RandomFlag);
}

engine::Task SpinEvent_Add_Percent_Item::Event(SpinEventCall call) const {
    // r = 1 misses even at 100 %; r = 0 hits at any chance above 0.
    const float r = RandomSources::Engine().Value();
    // Percent 25 gives a threshold of 0.25: r = 0.2 hits, r = 0.25 misses. The empty check keeps
    // GetRandom from being asked to pick from nothing; the roll is drawn even then.
    if (r < Percent / 100 && !AddItems.empty()) {
        EffectWait wait(call.Effects());
        if (RandomFlag) {
            SpinEvent_AddItem::AddOne(call, MathSystem::GetRandom(AddItems), SelfEffect, TargetEffect, wait);
            co_await wait;
        } else {
            for (const Item item : AddItems) {
                // Reset per item, so each addition is timed by its own effects and SelfEffect
                // plays again for every item.
                wait.Reset();
                SpinEvent_AddItem::AddOne(call, item, SelfEffect, TargetEffect, wait);
                co_await wait;
            }
        }
    }
    co_await engine::NextFrame();
}
