#include "effects/AddRemoveEffects.h"

#include "catalogue/EffectRegistry.h"
#include "effects/SpinEvent_AddItem.h"
#include "effects/SpinEvent_AddItem_Turn_RemoveSelf.h"
#include "effects/SpinEvent_Add_Percent_Item.h"
#include "effects/SpinEvent_RemoveSelf_NearItem.h"
#include "effects/SpinEvent_Remove_NearItem.h"
#include "effects/SpinEvent_Remove_NearItem_Add_Eternal_Gold.h"
#include "effects/SpinEvent_Remove_NearItem_And_PlusGold.h"
#include "effects/SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column.h"
#include "effects/SpinEvent_Remove_NearItem_Turn_PlusItem.h"

void RegisterAddRemoveEffects(EffectRegistry& registry) {
    registry.Add<SpinEvent_AddItem>();
    registry.Add<SpinEvent_AddItem_Turn_RemoveSelf>();
    registry.Add<SpinEvent_Add_Percent_Item>();
    registry.Add<SpinEvent_Remove_NearItem>();
    registry.Add<SpinEvent_Remove_NearItem_Turn_PlusItem>();
    registry.Add<SpinEvent_RemoveSelf_NearItem>();
    registry.Add<SpinEvent_Remove_NearItem_And_PlusGold>();
    registry.Add<SpinEvent_Remove_NearItem_Add_Eternal_Gold>();
    registry.Add<SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column>();
}
