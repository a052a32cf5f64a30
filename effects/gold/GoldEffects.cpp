#include "slot/GoldEffects.h"

#include "catalogue/EffectRegistry.h"
#include "slot/SpinEvent_Add_Percent_Gold.h"
#include "slot/SpinEvent_Add_RarePercent.h"
#include "slot/SpinEvent_Inven_Item_Plus_Gold.h"
#include "slot/SpinEvent_Near_Item_Gold.h"
#include "slot/SpinEvent_Near_Item_Near_Gold.h"
#include "slot/SpinEvent_Near_Item_Near_Gold_Multiple.h"
#include "slot/SpinEvent_Near_Slot_Near_Gold_Multiple.h"
#include "slot/SpinEvent_Row_Item_Gold.h"
#include "slot/SpinEvent_Turn_PlusGold.h"

void RegisterGoldEffects(EffectRegistry& registry) {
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
