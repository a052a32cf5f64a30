/*
 * Enters two groups of spin effects into the caller's registry: three that exchange neighbours,
 * then five that stack them. Each class is named only as a template argument, so its header must
 * be included above before its line can compile.
 */
#include "effects/exchangestack/ExchangeStackEffects.h"

#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_PlusItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Plus_Specific_Item.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Random_Item.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusGold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NeraItem_Stack_PlusTreasure.h"
#include "rulecore/EffectRegistry.h"

// The registry stays the caller's: it is filled through the reference and not kept. Field values
// are not set here; each class names its own fields in VisitFields.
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
}
