/*
 * Lets each owned treasure try in turn to destroy one instance, as a coroutine that waits for the
 * shake to finish before the destroy.
 */
#include "effects/treasure/Treasure_SpinEvent_Item_Percent_Destroy.h"

#include <utility>
#include <vector>

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "slot/Slot.h"

void Treasure_SpinEvent_Item_Percent_Destroy::VisitFields(FieldVisitor& fields) {
    fields.Field("Items", Items);
    fields.Field("Percent", Percent);
}

// The instance is taken by value, so it stays alive across the waits and later treasures can still
// read its item after a destroy.
engine::Task Treasure_SpinEvent_Item_Percent_Destroy::Event(IRun& game, Slot& _Slot,
                                                            std::shared_ptr<StageItemData> _data) {
    for (const auto& [treasure, effect] :
         OwnedTreasuresOf<Treasure_SpinEvent_Item_Percent_Destroy>(AccessGameData())) {
        // The list is tested first, so an unlisted item uses up no roll.
        if (!Lists(effect->Items, _data->item) || !RollPercent(effect->Percent)) continue;
        std::vector<Slot*> cell{&_Slot};
        co_await Slot::ShakeAsync(std::move(cell), kShakeSeconds);
        game.DestroyItem(_data, true);
    }
    co_await engine::NextFrame();
}
