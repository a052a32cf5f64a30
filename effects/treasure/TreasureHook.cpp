/*
 * Supplies the small steps that treasure hooks share: an ownership test, a label refresh, a chance
 * roll and the giving of items.
 */
#include "effects/treasure/TreasureHook.h"

#include <algorithm>

#include "rulecore/IRun.h"
#include "rulecore/RandomSources.h"
#include "run/StageGameData.h"
#include "slot/SlotMachine.h"
#include "slot/TreasureSlot.h"

// Compares addresses, so a second treasure of the same kind does not count.
bool StillOwned(const StageGameData& run, const StageTreasureData& treasure) {
    return std::any_of(
        run.HaveTreasures.begin(), run.HaveTreasures.end(),
        [&](const std::shared_ptr<StageTreasureData>& owned) { return owned.get() == &treasure; });
}

void RefreshTreasureCell(IRun& game, const StageTreasureData& treasure) {
    if (TreasureSlot* cell = game.Machine().TreasureSlotManager.GetTreasureSlot(treasure)) {
        cell->SettingCountText();
    }
}

bool RollPercent(float percent) {
    // A percent of 100 always succeeds, 25 succeeds for a draw up to and including 0.25, and 0
    // still succeeds on a draw of exactly 0.
    return RandomSources::Engine().Value() <= percent / 100.0f;
}

void GiveItems(IRun& game, const std::vector<Item>& items) {
    for (const Item item : items) game.AddItem(item, nullptr, true);
}

void GiveItemsFrom(IRun& game, StageTreasureData& treasure, const std::vector<Item>& items) {
    for (const Item item : items) {
        treasure.PlusItems.push_back(item);
        game.AddItem(item, nullptr, true);
    }
}
