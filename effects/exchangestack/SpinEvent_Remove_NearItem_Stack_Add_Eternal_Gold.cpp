/*
 * Handles the matching neighbours strictly one after another: effects, optional destruction, then
 * the count. The count lives in the item instance and not in this const effect, so a partial count
 * carries over to the next run.
 */
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("RemoveFlag", RemoveFlag);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Stack", Stack);
    fields.Field("AddGold", AddGold);
}

engine::Task SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold::Event(SpinEventCall call) const {
    StageItemData& data = *call.item;
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(RemoveItems)) continue;
        co_await wait.Step(SelfEffect, call.slot, TargetEffect, *neighbour);
        if (RemoveFlag) call.run.DestroyItem(neighbour->StageItem, true);
        ++data.Stack;
        // With Stack 3 and a count of 2, two matches bring it to 3, which pays and resets to 0,
        // and then to 1. A Stack of 0 or 1 pays for every match.
        if (data.Stack >= Stack) {
            data.EternalPlusGold = AddGoldSaturated(data.EternalPlusGold, AddGold);
            data.Stack = 0;
        }
        call.slot.SettingCountText();
    }
}
