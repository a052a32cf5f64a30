/*
 * Only reads the run and takes the front of the owned list, so one call yields a single treasure
 * even when several are held.
 */
#include "effects/treasure/Treasure_SpinEvent_Tax_NoMoney_Skip.h"

#include "effects/treasure/TreasureHook.h"

std::shared_ptr<StageTreasureData> Treasure_SpinEvent_Tax_NoMoney_Skip::Event(const StageGameData& run) {
    const auto owned = OwnedTreasuresOf<Treasure_SpinEvent_Tax_NoMoney_Skip>(run);
    return owned.empty() ? nullptr : owned.front().treasure;
}
