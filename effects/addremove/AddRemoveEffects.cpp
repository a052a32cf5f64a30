/*
 * Enters the nine effect classes that add or remove items into the registry it is given;
 * RegisterGameEffects calls it while filling the full set.
 */
#include "effects/addremove/AddRemoveEffects.h"

#include "effects/addremove/SpinEvent_AddItem.h"
#include "effects/addremove/SpinEvent_AddItem_Turn_RemoveSelf.h"
#include "effects/addremove/SpinEvent_Add_Percent_Item.h"
#include "effects/addremove/SpinEvent_RemoveSelf_NearItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_Add_Eternal_Gold.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_And_PlusGold.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_Turn_PlusItem.h"
#include "rulecore/EffectRegistry.h"

void RegisterAddRemoveEffects(EffectRegistry& registry) {
    // Registration makes the class known as an effect of its own. Its static AddOne, which other
    // effects call directly, does not depend on this line.
    registry.Add<SpinEvent_AddItem>();
    registry.Add<SpinEvent_AddItem_Turn_RemoveSelf>();
    registry.Add<SpinEvent_Add_Percent_Item>();
    // The same holds here for the static RemoveNearItems that the gold variants run.
    registry.Add<SpinEvent_Remove_NearItem>();
    registry.Add<SpinEvent_Remove_NearItem_Turn_PlusItem>();
    registry.Add<SpinEvent_RemoveSelf_NearItem>();
    registry.Add<SpinEvent_Remove_NearItem_And_PlusGold>();
    registry.Add<SpinEvent_Remove_NearItem_Add_Eternal_Gold>();
    registry.Add<SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column>();
}
