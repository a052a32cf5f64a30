/*
 * Takes the neighbours of the item's slot one at a time: filter by NearItems, roll, pay, then
 * change the winner. Each change is played to its end before the next neighbour is examined, so
 * later ones are judged by what they show at that moment.
 */
#include "effects/turnchange/SpinEvent_Change_Percent_Near_Item.h"

#include <memory>

#include "effects/turnchange/ItemChange.h"
#include "rulecore/IRun.h"
#include "rulecore/RandomSources.h"
#include "rulecore/TreasureRules.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Change_Percent_Near_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("Percent", Percent);
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("ChangeItem", ChangeItem);
    fields.Field("AddEffect", AddEffect);
}

engine::Task SpinEvent_Change_Percent_Near_Item::Event(SpinEventCall call) const {
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        // Percent 25 gives a limit of 0.25: a roll of 0.25 still changes the neighbour, 0.26 skips
        // it.
        if (RandomSources::Engine().Value() > Percent / 100) continue;
        // The instance that won the roll is the one that changes.
        const std::shared_ptr<StageItemData> changing = neighbour->StageItem;
        TreasureRules::Item_Change_Add_Gold(call.run, *neighbour, changing->item);
        co_await wait.Step(SelfEffect, call.slot, TargetEffect, *neighbour);
        const Slot* placed = ItemChange::Change(call.run, changing, ChangeItem, *neighbour);
        // The second wait keeps counting from the first: it lasts the longest of both steps.
        wait.Play(SelfEffect, call.slot);
        // A null result means no new item stands on the slot, so there is nothing for AddEffect to
        // mark.
        if (placed) wait.Play(AddEffect, *placed);
        co_await wait;
    }
}
