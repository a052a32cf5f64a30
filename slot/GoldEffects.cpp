/*
 * Adds the one gold spin event type to the caller's registry.
 */
#include "slot/GoldEffects.h"

#include "catalogue/EffectRegistry.h"
#include "slot/SpinEvent_Near_Item_Gold.h"

void RegisterGoldEffects(EffectRegistry& registry) {
    registry.Add<SpinEvent_Near_Item_Gold>();
}
