#include "effects/turnchange/SpinEvent_Change_Percent_Item.h"

#include "effects/turnchange/ItemChange.h"
#include "rulecore/IRun.h"
#include "rulecore/RandomSources.h"
#include "rulecore/TreasureRules.h"
#include "run/StageItemData.h"
#include "slot/EffectWait.h"

void SpinEvent_Change_Percent_Item::VisitFields(FieldVisitor& fields) {
    fields.Field("Percent", Percent);
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("ChangeItem", ChangeItem);
}

engine::Task SpinEvent_Change_Percent_Item::Event(SpinEventCall call) const {
    const Item item = call.item->item;
    // Asked for the instance standing here when its turn came, before the roll.
    const float multiple = TreasureRules::Item_Change_Upgrade_Percent(call.run.GameData(), item);
    const float roll = RandomSources::Engine().Value();
    // In float and in this order, so a chance of exactly p / 100 compares as authored.
    const float chance = Percent * multiple / 100;
    if (roll > chance) co_return;
    TreasureRules::Item_Change_Add_Gold(call.run, call.slot, item);
    EffectWait wait(call.Effects());
    wait.Play(SelfEffect, call.slot);
    co_await wait;
    ItemChange::Change(call.run, call.item, ChangeItem, call.slot);
}
