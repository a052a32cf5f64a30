/*
 * Scans the neighbours in order, waits for each match's effects, then counts it and pays when the
 * count is full. Progress is kept on the item instance and the payout goes to the slot's Gold, so
 * a removed item does not take the gold with it.
 */
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusGold.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_Stack_PlusGold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Remove_NearItem_Flag", Remove_NearItem_Flag);
    fields.Field("Stack", Stack);
    fields.Field("PlusGold", PlusGold);
    fields.Field("Remove_Self_Flag", Remove_Self_Flag);
}

engine::Task SpinEvent_Remove_NearItem_Stack_PlusGold::Event(SpinEventCall call) const {
    StageItemData& data = *call.item;
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        co_await wait.Step(SelfEffect, call.slot, TargetEffect, *neighbour);
        if (Remove_NearItem_Flag) call.run.DestroyItem(neighbour->StageItem, true);
        ++data.Stack;
        if (data.Stack >= Stack) {
            // The reset lets one scan pay more than once: with Stack 2 and a count of 1, three
            // matches pay at the first and the third. PlusGold is drawn anew for each payout.
            data.Stack = 0;
            call.slot.Gold = AddGoldSaturated(call.slot.Gold, PlusGold.GetRanIntValue());
            // Once gone, a second payout books the removal again without any last words.
            if (Remove_Self_Flag) call.run.DestroyItem(call.item, true);
        }
        // Comes after the reset, so a payout shows 0 rather than the full count.
        call.slot.SettingCountText();
    }
}
