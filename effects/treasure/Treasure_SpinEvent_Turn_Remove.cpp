#include "effects/treasure/Treasure_SpinEvent_Turn_Remove.h"

#include "effects/treasure/TreasureHook.h"
#include "rulecore/IRun.h"
#include "run/StageGameData.h"

void Treasure_SpinEvent_Turn_Remove::VisitFields(FieldVisitor& fields) {
    fields.Field("Remove_Turn", Remove_Turn);
}

engine::Task Treasure_SpinEvent_Turn_Remove::Event(IRun& game) {
    const StageGameData& run = AccessGameData();
    for (const auto& [treasure, effect] : OwnedTreasuresOf<Treasure_SpinEvent_Turn_Remove>(run)) {
        // A destroy effect that ran before may have ended the run's hold on this one.
        if (treasure->Turn < effect->Remove_Turn || !StillOwned(run, *treasure)) continue;
        co_await game.DestroyTreasure(treasure);
    }
}
