/*
 * Counts matching neighbours on the item instance until the threshold, then lets GivePlusItems
 * hand out the reward and ends the coroutine. A match below the threshold costs one wait. The
 * match that fills the count goes on to a second self effect, the reset, the optional removal of
 * the item itself, the reward and a last wait for the reward's effect.
 */
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusItem.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_Stack_PlusItem::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Remove_NearItem_Flag", Remove_NearItem_Flag);
    fields.Field("Stack", Stack);
    fields.Field("Plus_Randomg_Item_Flag", Plus_Randomg_Item_Flag);
    fields.Field("PlusItems", PlusItems);
    fields.Field("PlusEffect", PlusEffect);
    fields.Field("Remove_Self_Flag", Remove_Self_Flag);
}

engine::Task SpinEvent_Remove_NearItem_Stack_PlusItem::Event(SpinEventCall call) const {
    StageItemData& data = *call.item;
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        wait.Reset();
        wait.Play(SelfEffect, call.slot);
        // Destroyed before the wait, so the removal does not hold off until both effects have
        // played.
        if (Remove_NearItem_Flag) call.run.DestroyItem(neighbour->StageItem, true);
        wait.Play(TargetEffect, *neighbour);
        co_await wait;
        ++data.Stack;
        if (data.Stack < Stack) {
            call.slot.SettingCountText();
            continue;
        }

        wait.Reset();
        wait.Play(SelfEffect, call.slot);
        co_await wait;
        data.Stack = 0;
        call.slot.SettingCountText();
        Slot* offered = nullptr;
        // The item has to leave before its slot is offered, or the reward would find the slot
        // taken. Without Remove_Self_Flag the offer stays null and names no slot.
        if (Remove_Self_Flag) {
            call.run.DestroyItem(call.item, true);
            offered = &call.slot;
        }
        Slot* const last = GivePlusItems(call.run, offered);
        wait.Reset();
        // Null when the last reward item found no slot, or when nothing was given and no slot was
        // offered; then there is no place to play the effect.
        if (last) wait.Play(PlusEffect, *last);
        co_await wait;
        co_return;  // the remaining neighbours wait for another spin
    }
}

Slot* SpinEvent_Remove_NearItem_Stack_PlusItem::GivePlusItems(IRun& run, Slot* offered) const {
    // With nothing to give, the vacated slot is returned, so PlusEffect still plays there.
    if (PlusItems.empty()) return offered;
    if (Plus_Randomg_Item_Flag) return run.AddItem(run.GetRandomItem(PlusItems), offered, true);
    // An addition offered a taken slot is only owned and returns none, so the next one goes to a
    // random empty slot.
    Slot* previous = offered;
    for (const Item item : PlusItems) previous = run.AddItem(item, previous, true);
    return previous;
}
