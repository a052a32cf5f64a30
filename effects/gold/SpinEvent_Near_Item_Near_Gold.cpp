/*
 * Pays each matching neighbour's item and then waits for its effects before looking at the next
 * one. Gold for later neighbours is thus added only after the earlier waits, and a neighbour is
 * tested when its turn comes.
 */
#include "effects/gold/SpinEvent_Near_Item_Near_Gold.h"

#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Near_Item_Near_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("PlusGold", PlusGold);
}

engine::Task SpinEvent_Near_Item_Near_Gold::Event(SpinEventCall call) const {
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        // Dereferenced without a null check, which relies on ShowsOneOf being false for an empty
        // slot.
        StageItemData& target = *neighbour->StageItem;
        target.PlusGold = AddGoldSaturated(target.PlusGold, PlusGold);
        // Each neighbour gets its own beat: source and that neighbour together, then the next.
        EffectWait wait(call.Effects());
        wait.Play(SelfEffect, call.slot);
        wait.Play(TargetEffect, *neighbour);
        co_await wait;
    }
    co_await engine::NextFrame();
}
