/*
 * Makes the family's effect classes known to the registry. Each class is passed as a template
 * argument rather than as an object, so its header must be included above before its line can be
 * added.
 */
#include "effects/turnchange/TurnChangeEffects.h"

#include "effects/turnchange/SpinEvent_Change_Percent_Item.h"
#include "effects/turnchange/SpinEvent_Change_Percent_Near_Item.h"
#include "effects/turnchange/SpinEvent_No_Near_Empty_Slot_RemoveSelf.h"
#include "effects/turnchange/SpinEvent_Turn_ChangeItem.h"
#include "effects/turnchange/SpinEvent_Turn_RemoveSelf.h"
#include "rulecore/EffectRegistry.h"

void RegisterTurnChangeEffects(EffectRegistry& registry) {
    registry.Add<SpinEvent_Turn_ChangeItem>();
    registry.Add<SpinEvent_Turn_RemoveSelf>();
    registry.Add<SpinEvent_No_Near_Empty_Slot_RemoveSelf>();
    registry.Add<SpinEvent_Change_Percent_Item>();
    registry.Add<SpinEvent_Change_Percent_Near_Item>();
}
