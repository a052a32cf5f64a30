/*
 * Walks the neighbours of the acting slot one at a time: a listed one gets its effect step, is
 * destroyed if RemoveFlag allows, and is paid for with AddCount draws handed to ItemGift. One
 * EffectWait serves the whole scan and is passed on to the gifts as well.
 */
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Random_Item.h"

#include "effects/exchangestack/ItemGift.h"
#include "rulecore/IRun.h"
#include "run/MathSystem.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NearItem_And_Random_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("RemoveItems", RemoveItems);
    fields.Field("RemoveEffect", RemoveEffect);
    fields.Field("Add_ItemPercent", Add_ItemPercent);
    fields.Field("AddEffect", AddEffect);
    fields.Field("AddCount", AddCount);
    fields.Field("RemoveFlag", RemoveFlag);
}

engine::Task SpinEvent_Remove_NearItem_And_Random_Item::Event(SpinEventCall call) const {
    // Only the keys are copied and the weight is dropped, so keys authored with 90 and 10 have the
    // same chance. A key listed twice stays in twice.
    std::vector<Item> candidates;
    candidates.reserve(Add_ItemPercent.size());
    for (const auto& [item, weight] : Add_ItemPercent) candidates.push_back(item);

    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(RemoveItems)) continue;
        co_await wait.Step(SelfEffect, call.slot, RemoveEffect, *neighbour);
        if (RemoveFlag) call.run.DestroyItem(neighbour->StageItem, true);
        wait.Play(SelfEffect, call.slot);
        // Without candidates there is nothing to draw (an empty pick would invent an item).
        if (candidates.empty()) continue;
        // An AddCount of zero or less gives nothing, although the neighbour has been dealt with by
        // then.
        for (int32_t i = 0; i < AddCount; ++i) {
            ItemGift::Give(call, MathSystem::GetRandom(candidates), nullptr, AddEffect, wait);
        }
    }
}
