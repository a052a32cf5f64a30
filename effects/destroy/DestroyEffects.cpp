/*
 * Enters the destroy effect classes into the caller's registry. Each class is passed as a type
 * alone, without an instance or field values, which is why its full header is included here.
 */
#include "effects/destroy/DestroyEffects.h"

#include "effects/destroy/DestroyEvent_Add_Gold.h"
#include "effects/destroy/DestroyEvent_Add_Gold_Per_Spin.h"
#include "effects/destroy/DestroyEvent_Add_Item.h"
#include "effects/destroy/DestroyEvent_Add_Random_Item.h"
#include "effects/destroy/DestroyEvent_Add_Random_Relic.h"
#include "effects/destroy/DestroyEvent_Add_Relic.h"
#include "effects/destroy/DestroyEvent_Near_Slot_Gold_Multiple.h"
#include "effects/destroy/DestroyEvent_Next_Add_Must_Rare.h"
#include "rulecore/EffectRegistry.h"

// The header only declares EffectRegistry, so callers need its full definition from elsewhere to
// create one.
void RegisterDestroyEffects(EffectRegistry& registry) {
    registry.Add<DestroyEvent_Add_Gold>();
    registry.Add<DestroyEvent_Add_Gold_Per_Spin>();
    registry.Add<DestroyEvent_Add_Item>();
    registry.Add<DestroyEvent_Add_Relic>();
    registry.Add<DestroyEvent_Add_Random_Relic>();
    registry.Add<DestroyEvent_Add_Random_Item>();
    registry.Add<DestroyEvent_Next_Add_Must_Rare>();
    registry.Add<DestroyEvent_Near_Slot_Gold_Multiple>();
}
