/*
 * Adds the treasure effect classes to the registry, first the spin effects and then the two for a
 * destroyed treasure. Only the type is passed; parameters such as AddItems or PlusGold belong to
 * the effect objects and are named in the classes' VisitFields. Registration alone does not make a
 * kind act: the calls to the spin hooks are written out in TreasureRules.cpp, while a destroy
 * effect is reached through the catalogue record of its treasure.
 */
#include "effects/treasure/TreasureEffects.h"

#include "effects/treasure/Treasure_DestroyEvent_Add_Gold.h"
#include "effects/treasure/Treasure_DestroyEvent_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Destroy_Percent_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_If_Item_Add_Plus_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_If_Item_Removed_Plus_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold_Multiple.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_RarePercent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold_Multiple.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Add_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Upgrade_Percent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Choice_Remove_Add_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_No_SpinEvent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Percent_Destroy.h"
#include "effects/treasure/Treasure_SpinEvent_Near_Item_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_RemoveItem_Item.h"
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_SpinItem_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_End_Specific_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Gold.h"
#include "effects/treasure/Treasure_SpinEvent_Spin_Item.h"
#include "effects/treasure/Treasure_SpinEvent_Tax_NoMoney_Skip.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Remove.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Spin_Gold.h"
#include "rulecore/EffectRegistry.h"

void RegisterTreasureEffects(EffectRegistry& registry) {
    // In kind order; If_Specific_Item_Destroy_Specific_Item_Plus_Gold (8) has no rule and no class.
    registry.Add<Treasure_SpinEvent_Item_Add_SpinGold>();
    registry.Add<Treasure_SpinEvent_Item_Add_SpinGold_Multiple>();
    registry.Add<Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove>();
    // This kind and the multiple below act on either side of a grid item's last words:
    // GridDestroyBeforeLastWords calls this one and GridDestroyAfterLastWords the other.
    registry.Add<Treasure_SpinEvent_Item_Add_DestroyGold>();
    registry.Add<Treasure_SpinEvent_Item_Add_DestroyGold_Multiple>();
    registry.Add<Treasure_SpinEvent_Item_Add_RarePercent>();
    registry.Add<Treasure_SpinEvent_If_Item_Removed_Plus_Item>();
    registry.Add<Treasure_SpinEvent_If_Item_Add_Plus_Gold>();
    registry.Add<Treasure_SpinEvent_Item_No_SpinEvent>();
    registry.Add<Treasure_SpinEvent_Item_Choice_Remove_Add_Item>();
    registry.Add<Treasure_SpinEvent_Item_Change_Upgrade_Percent>();
    registry.Add<Treasure_SpinEvent_Item_Change_Add_Gold>();
    // Stepped cell by cell through CellPhase, as is Near_Item_Gold below, so its hook receives one
    // visible item at a time.
    registry.Add<Treasure_SpinEvent_Item_Percent_Destroy>();
    registry.Add<Treasure_SpinEvent_Near_Item_Gold>();
    registry.Add<Treasure_SpinEvent_Destroy_Percent_Plus_Gold>();
    registry.Add<Treasure_SpinEvent_Destroy_Percent_Plus_Item>();
    registry.Add<Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item>();
    // Serves two points of the game: Event runs before an item is destroyed, and GetRemoveTax
    // answers when an instalment falls due. A change to the class has to suit both.
    registry.Add<Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax>();
    // Its three hooks share the Stack of the owned instance: StartStack gives the first value,
    // RemoveEvent raises it and PlusEvent reads it at gold collection.
    registry.Add<Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold>();
    registry.Add<Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold>();
    registry.Add<Treasure_SpinEvent_Add_Item>();
    // The order of this list is not the order of play. GoldCollection calls Spin_Gold, Spin_Item
    // and then Turn_Spin_Gold, which stands near the end here.
    registry.Add<Treasure_SpinEvent_Spin_Gold>();
    registry.Add<Treasure_SpinEvent_Spin_Item>();
    registry.Add<Treasure_SpinEvent_Spin_End_Specific_Gold>();
    registry.Add<Treasure_SpinEvent_SpinItem_Gold>();
    registry.Add<Treasure_SpinEvent_SpinItem_Item>();
    registry.Add<Treasure_SpinEvent_RemoveItem_Item>();
    registry.Add<Treasure_SpinEvent_RemoveItem_Gold>();
    registry.Add<Treasure_SpinEvent_Turn_Remove>();
    registry.Add<Treasure_SpinEvent_Turn_Spin_Gold>();
    registry.Add<Treasure_SpinEvent_Tax_NoMoney_Skip>();

    // These have a different base class and no kKind, so OwnedTreasuresOf cannot find them;
    // DestroyTreasureEvent calls their virtual Event instead.
    registry.Add<Treasure_DestroyEvent_Add_Item>();
    registry.Add<Treasure_DestroyEvent_Add_Gold>();
}
