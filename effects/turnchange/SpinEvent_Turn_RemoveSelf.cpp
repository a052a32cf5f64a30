#include "effects/turnchange/SpinEvent_Turn_RemoveSelf.h"

#include "rulecore/IRun.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void SpinEvent_Turn_RemoveSelf::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("Turn", Turn);
}

engine::Task SpinEvent_Turn_RemoveSelf::Event(SpinEventCall call) const {
    StageItemData& data = *call.item;
    if (data.TurnIndex < Turn) co_return;
    // The slot keeps the gold after the item is gone; the mark keeps the collection from
    // counting the instance a second time.
    call.slot.Gold = AddGoldSaturated(call.slot.Gold, data.GetGold(call.run.GameData()));
    data.GetGoldFlag = true;
    EffectWait wait(call.Effects());
    wait.Play(SelfEffect, call.slot);
    co_await wait;
    call.run.DestroyItem(call.item, true);
}
