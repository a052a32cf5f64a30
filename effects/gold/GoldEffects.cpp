/*
 * Hands the effect classes of this family to the registry by type alone; no instance or authored
 * value passes through here. Each registered type needs its header included above, since it serves
 * as a template argument.
 */
#include "effects/gold/GoldEffects.h"

#include "effects/gold/SpinEvent_Add_Percent_Gold.h"
#include "effects/gold/SpinEvent_Add_RarePercent.h"
#include "effects/gold/SpinEvent_Inven_Item_Plus_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Near_Slot_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Row_Item_Gold.h"
#include "effects/gold/SpinEvent_Turn_PlusGold.h"
#include "rulecore/EffectRegistry.h"

void RegisterGoldEffects(EffectRegistry& registry) {
    // The order here follows neither the includes nor the alphabet, and no call uses the result of
    // another.
    registry.Add<SpinEvent_Near_Item_Gold>();
    registry.Add<SpinEvent_Near_Item_Near_Gold>();
    registry.Add<SpinEvent_Near_Item_Near_Gold_Multiple>();
    registry.Add<SpinEvent_Near_Slot_Near_Gold_Multiple>();
    registry.Add<SpinEvent_Row_Item_Gold>();
    registry.Add<SpinEvent_Turn_PlusGold>();
    registry.Add<SpinEvent_Add_Percent_Gold>();
    registry.Add<SpinEvent_Inven_Item_Plus_Gold>();
    registry.Add<SpinEvent_Add_RarePercent>();
}
