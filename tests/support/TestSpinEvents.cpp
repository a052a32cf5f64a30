/*
 * Test effects that write each call to an optional log and then run an optional action. The entry
 * is written first, so calls that the action sets off follow it in a shared log, and the slot's
 * coordinates are those from before the action.
 */
#include "tests/support/TestSpinEvents.h"

#include <stdexcept>

#include "effects/GameEffects.h"
#include "rulecore/EffectRegistry.h"
#include "run/StageItemData.h"
#include "slot/Slot.h"

void SpinEvent_Test::Record(const char* step, const SpinEventCall& call) const {
    // Spin calls carry no multiple, so the last member is a plain 0.
    if (log) log->push_back({step, ToInt(kind), call.item->item, call.slot.Show_X, call.slot.Show_Y, 0});
    if (action) action(call);
}

engine::Task SpinEvent_Test::Event(SpinEventCall call) const {
    Record("Event", call);
    co_await engine::NextFrame();
}

void SpinEvent_Test::EventNow(SpinEventCall call) const {
    Record("EventNow", call);
}

engine::Task SpinEvent_Test::TurnEvent(SpinEventCall call) const {
    Record("TurnEvent", call);
    co_await engine::NextFrame();
}

void DestroyEvent_Test::Event(DestroyEventCall call) const {
    if (log) {
        log->push_back(
            {"Destroy", ToInt(kind), call.item->item, call.slot.Show_X, call.slot.Show_Y, call.multiple});
    }
    if (action) action(call);
}

std::shared_ptr<TreasureSpinEventBase> TreasureEffectOfKind(TreasureSpinEvent kind) {
    const std::string name = "Treasure_SpinEvent_" + std::string(EnumName(kind));
    // The cast gives null for a class of another family, so one check covers both failures.
    auto effect = std::dynamic_pointer_cast<TreasureSpinEventBase>(GameEffects().Create(name));
    if (!effect) throw std::logic_error("no treasure effect class " + name);
    return effect;
}
