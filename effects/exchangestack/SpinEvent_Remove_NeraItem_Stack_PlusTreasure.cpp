/*
 * Takes each matching neighbour in turn: effects, destruction, count. A full count looks for the
 * treasure in the run's data and, if it is missing, adds it and plays a second round of effects
 * before the count restarts. GetShowStackFlag asks the same question through AccessGameData, so
 * the display follows ownership.
 */
#include "effects/exchangestack/SpinEvent_Remove_NeraItem_Stack_PlusTreasure.h"

#include <memory>

#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "slot/EffectWait.h"
#include "slot/Slot.h"
#include "slot/SlotMachine.h"

void SpinEvent_Remove_NeraItem_Stack_PlusTreasure::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("TargetEffect", TargetEffect);
    fields.Field("Stack", Stack);
    fields.Field("PlusTreasure", PlusTreasure);
    fields.Field("AddEffect", AddEffect);
}

bool SpinEvent_Remove_NeraItem_Stack_PlusTreasure::GetShowStackFlag() const {
    return !AccessGameData().FindTreasure(PlusTreasure);
}

engine::Task SpinEvent_Remove_NeraItem_Stack_PlusTreasure::Event(SpinEventCall call) const {
    StageItemData& data = *call.item;
    EffectWait wait(call.Effects());
    for (Slot* neighbour : call.machine.GetNearSlot(call.slot)) {
        if (!neighbour->ShowsOneOf(NearItems)) continue;
        co_await wait.Step(SelfEffect, call.slot, TargetEffect, *neighbour);
        call.run.DestroyItem(neighbour->StageItem, true);
        ++data.Stack;
        if (data.Stack >= Stack) {
            // Asked at every full count, because an earlier one in the same scan may have granted
            // the treasure: from 0 with Stack 2, four matches grant it at the second and only
            // reset at the fourth.
            if (!call.run.GameData().FindTreasure(PlusTreasure)) {
                const std::shared_ptr<StageTreasureData> treasure = call.run.AddTresaure(PlusTreasure, true);
                wait.Reset();
                wait.Play(SelfEffect, call.slot);
                // Both the treasure and its cell can be null; then the source's effect plays
                // alone.
                if (treasure) {
                    if (const TreasureSlot* cell =
                            call.machine.TreasureSlotManager.GetTreasureSlot(*treasure)) {
                        wait.Play(TargetEffect, *cell);
                    }
                }
                co_await wait;
            }
            // Stands outside the ownership check, so the count restarts whether or not a treasure
            // was given.
            data.Stack = 0;
        }
        call.slot.SettingCountText();
    }
}
