/*
 * Trades owned items for a lasting income. RemoveEvent takes listed instances out of the run and
 * counts them in Stack, and PlusEvent turns that count into gold. Stack is thus both the progress
 * towards the cap and the payout multiplier.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("PlusGold", PlusGold);
    fields.Field("MaxStack", MaxStack);
}

void Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold::RemoveEvent(IRun& /*game*/) {
    StageGameData& run = AccessGameData();
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold>(run)) {
        for (const Item item : effect->Items) {
            for (const std::shared_ptr<StageItemData>& instance : run.GetAllStageItem({item})) {
                // With MaxStack 5 and Stack 3, two more instances are taken. The break leaves only
                // the innermost loop, but a full Stack also stops every later entry at its first
                // instance.
                if (treasure->Stack >= effect->MaxStack) break;
                run.RemoveHaveItem(*instance);
                ++treasure->Stack;
            }
        }
    }
}

void Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold::PlusEvent(IRun& /*game*/) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold>(AccessGameData())) {
        // The sum is formed in 64 bits and clamped once at the end, so a large payout stops at the
        // limit instead of wrapping. PlusGold 2 and Stack 5 add 10.
        treasure->Gold = ClampToGold(int64_t{treasure->Gold} + int64_t{effect->PlusGold} * treasure->Stack);
    }
}
