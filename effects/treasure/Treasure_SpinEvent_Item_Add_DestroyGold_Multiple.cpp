#include "effects/treasure/Treasure_SpinEvent_Item_Add_DestroyGold_Multiple.h"

#include "controller/StageGameManager.h"
#include "effects/treasure/TreasureHook.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Item_Add_DestroyGold_Multiple::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("Multiple", Multiple);
}

void Treasure_SpinEvent_Item_Add_DestroyGold_Multiple::Event(StageGameManager& /*game*/, Slot& _slot,
                                                             Item _item) {
    for (const auto& [treasure, effect] : OwnedTreasuresOf<Treasure_SpinEvent_Item_Add_DestroyGold_Multiple>(
             StageGameManager::AccessGameData())) {
        if (Lists(effect->Items, _item))
            _slot.Gold = TruncateToGold(effect->Multiple * static_cast<float>(_slot.Gold));
    }
}
