#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearRemoveItems", NearRemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("NearPlusGoldItems", NearPlusGoldItems);
    fields.Field("GoldEffect", GoldEffect);
    fields.Field("Stack_Per_PlusGold", Stack_Per_PlusGold);
}

engine::Task SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold::Event(SpinEventCall call) const {
    StageItemData& data = *call.item;
    EffectWait wait(call.Effects());
    const SlotList neighbours = call.machine.GetNearSlot(call.slot);
    for (Slot* neighbour : neighbours) {
        if (!neighbour->ShowsOneOf(NearRemoveItems)) continue;
        co_await wait.Step(SelfEffect, call.slot, TargetEffect, *neighbour);
        call.run.DestroyItem(neighbour->StageItem, true);
        ++data.Stack;  // no threshold: the count grows for the whole run
        call.slot.SettingCountText();
    }
    // The second pass reads every neighbour again: the consumed ones are gone, and an item that a
    // destroy effect has just put next to the source can be paid.
    for (Slot* neighbour : neighbours) {
        if (data.Stack <= 0 || !neighbour->ShowsOneOf(NearPlusGoldItems)) continue;
        co_await wait.Step(SelfEffect, call.slot, GoldEffect, *neighbour);
        neighbour->Gold =
            AddGoldSaturated(neighbour->Gold, ClampToGold(int64_t{data.Stack} * Stack_Per_PlusGold));
    }
}
