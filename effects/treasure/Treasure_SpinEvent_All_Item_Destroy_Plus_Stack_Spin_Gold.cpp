/*
 * Keeps a count of lost items in the Stack of each owned treasure of the kind and turns it into
 * gold at collection, without spending the count.
 */
#include "effects/treasure/Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/GoldArithmetic.h"

void Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
    fields.Field("Gold_Stack", Gold_Stack);
}

int32_t Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold::StartStack(const StageGameData& run) {
    return static_cast<int32_t>(run.LogData.Game_RemoveItems.size());
}

void Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold::RemoveEvent(IRun& game) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold>(AccessGameData())) {
        treasure->Stack = AddGoldSaturated(treasure->Stack, 1);
        RefreshTreasureCell(game, *treasure);
    }
}

void Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold::PlusEvent(IRun& /*game*/) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold>(AccessGameData())) {
        if (effect->Gold_Stack == 0) continue;
        // With Stack 7, Gold_Stack 3 and PlusGold 5, 7 / 3 gives 2 and the treasure gains 10. The
        // product is made in 64 bits and clamped, then the sum is clamped again, so a large stack
        // stops at the gold limits instead of overflowing.
        const int64_t stacks = int64_t{treasure->Stack} / effect->Gold_Stack;
        treasure->Gold = ClampToGold(int64_t{treasure->Gold} + ClampToGold(stacks * effect->PlusGold));
    }
}
