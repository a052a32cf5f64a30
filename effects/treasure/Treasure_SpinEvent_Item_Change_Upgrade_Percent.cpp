/*
 * Finds the factor on an item's change chance by scanning the owned effects.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Upgrade_Percent.h"

#include "effects/treasure/TreasureHook.h"

void Treasure_SpinEvent_Item_Change_Upgrade_Percent::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("UpgradeMultiple", UpgradeMultiple);
}

float Treasure_SpinEvent_Item_Change_Upgrade_Percent::Event(const StageGameData& run, Item item) {
    float multiple = 1;
    for (const auto& effect : OwnedEffectsOf<Treasure_SpinEvent_Item_Change_Upgrade_Percent>(run)) {
        // Assigns instead of multiplying and does not stop early, so the last match wins: 2 then 3
        // gives 3, not 6. This relies on the effects coming in order of acquisition.
        if (Lists(effect.Items, item)) multiple = effect.UpgradeMultiple;
    }
    return multiple;
}
