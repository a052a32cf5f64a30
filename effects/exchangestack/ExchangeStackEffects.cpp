#include "effects/ExchangeStackEffects.h"

#include "catalogue/EffectRegistry.h"
#include "effects/SpinEvent_Change_Percent_Item.h"
#include "effects/SpinEvent_Change_Percent_Near_Item.h"
#include "effects/SpinEvent_No_Near_Empty_Slot_RemoveSelf.h"
#include "effects/SpinEvent_Remove_NearItem_And_PlusItem.h"
#include "effects/SpinEvent_Remove_NearItem_And_Plus_Specific_Item.h"
#include "effects/SpinEvent_Remove_NearItem_And_Random_Item.h"
#include "effects/SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold.h"
#include "effects/SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold.h"
#include "effects/SpinEvent_Remove_NearItem_Stack_PlusGold.h"
#include "effects/SpinEvent_Remove_NearItem_Stack_PlusItem.h"
#include "effects/SpinEvent_Remove_NeraItem_Stack_PlusTreasure.h"
#include "effects/SpinEvent_Turn_ChangeItem.h"
#include "effects/SpinEvent_Turn_RemoveSelf.h"

void RegisterExchangeStackEffects(EffectRegistry& registry) {
    // Neighbour exchanges.
    registry.Add<SpinEvent_Remove_NearItem_And_PlusItem>();
    registry.Add<SpinEvent_Remove_NearItem_And_Plus_Specific_Item>();
    registry.Add<SpinEvent_Remove_NearItem_And_Random_Item>();
    // Stacks.
    registry.Add<SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold>();
    registry.Add<SpinEvent_Remove_NearItem_Stack_PlusGold>();
    registry.Add<SpinEvent_Remove_NearItem_Stack_PlusItem>();
    registry.Add<SpinEvent_Remove_NeraItem_Stack_PlusTreasure>();
    registry.Add<SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold>();
    // Turns, chances and changes.
    registry.Add<SpinEvent_Turn_ChangeItem>();
    registry.Add<SpinEvent_Turn_RemoveSelf>();
    registry.Add<SpinEvent_No_Near_Empty_Slot_RemoveSelf>();
    registry.Add<SpinEvent_Change_Percent_Item>();
    registry.Add<SpinEvent_Change_Percent_Near_Item>();
}
