#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_PlusItem.h"

#include "effects/exchangestack/ItemGift.h"
#include "rulecore/IRun.h"
#include "rulecore/RandomSources.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_And_PlusItem::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Remove_Self_Flag", Remove_Self_Flag);
    fields.Field("Remove_Flag", Remove_Flag);
    fields.Field("PlusItems", PlusItems);
    fields.Field("AddEffect", AddEffect);
    fields.Field("Add_Random_Flag", Add_Random_Flag);
    fields.Field("AddRandomPercent", AddRandomPercent);
    fields.Field("Remove_Random_Flag", Remove_Random_Flag);
    fields.Field("RemoveRandomPercent", RemoveRandomPercent);
}

engine::Task SpinEvent_Remove_NearItem_And_PlusItem::Event(SpinEventCall call) const {
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(RemoveItems)) continue;
        wait.Reset();
        // Both chances are drawn whenever their flags ask for them, consume first, so a
        // replayed script lines up whatever Remove_Flag says.
        bool consume = true;
        if (Remove_Random_Flag) consume = RandomSources::Engine().Value() < RemoveRandomPercent / 100;
        if (!Remove_Flag) consume = false;
        bool give = true;
        if (Add_Random_Flag) give = RandomSources::Engine().Value() < AddRandomPercent / 100;

        if (consume && give) {
            // A full trade: the first new item takes the consumed neighbour's place.
            wait.Play(SelfEffect, call.slot);
            wait.Play(TargetEffect, *neighbour);
            call.run.DestroyItem(neighbour->StageItem, true);
            co_await wait;
            GivePlusItems(call, neighbour, wait);
            co_await wait;
        } else {
            if (consume || give) {
                wait.Play(SelfEffect, call.slot);
                wait.Play(TargetEffect, *neighbour);
            }
            if (consume) {
                call.run.DestroyItem(neighbour->StageItem, true);
                co_await wait;
            }
            if (give) {
                GivePlusItems(call, nullptr, wait);
                co_await wait;
            }
        }
        // Whatever stands on the acting slot now leaves: after a self-removal that may be an
        // item a destroy effect has just put there.
        if (Remove_Self_Flag) call.run.DestroyItem(call.slot.StageItem, true);
    }
}

void SpinEvent_Remove_NearItem_And_PlusItem::GivePlusItems(const SpinEventCall& call, Slot* first,
                                                           EffectWait& wait) const {
    Slot* target = first;
    for (const Item item : PlusItems) {
        ItemGift::Give(call, item, target, AddEffect, wait);
        target = nullptr;
    }
}
