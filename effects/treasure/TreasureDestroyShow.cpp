/*
 * Gives the treasure destroy effects their gift start points and the shake, all from a cell
 * pointer that may be null and is not owned here.
 */
#include "effects/treasure/TreasureDestroyShow.h"

#include <utility>
#include <vector>

#include "rulecore/IRun.h"
#include "run/StageGameData.h"
#include "run/StageTreasureData.h"
#include "slot/SlotMachine.h"
#include "slot/TreasureSlot.h"

TreasureDestroyShow::TreasureDestroyShow(const TreasureDestroyCall& call)
    : cell_(call.game.Machine().TreasureSlotManager.GetTreasureSlot(*call.treasure)),
      treasure_(call.treasure->treasure) {}

// The position is read at this call, so gifts built before Shake start where the cell stood then.
UpItemClass TreasureDestroyShow::ItemFromCell(Item item) const {
    return {item, cell_ ? cell_->Position : Vector2{}, cell_ != nullptr, -1, -1, treasure_};
}

UpGoldClass TreasureDestroyShow::GoldFromCell(int32_t gold) const {
    return {gold, cell_ ? cell_->Position : Vector2{}, cell_ != nullptr, -1, -1, treasure_};
}

// The task reads cell_ through this object, so the show must outlive the wait; the destroy effects
// keep theirs as a local across the co_await.
engine::Task TreasureDestroyShow::Shake() const {
    if (cell_) {
        std::vector<TreasureSlot*> cells{cell_};
        co_await TreasureSlot::ShakeAsync(std::move(cells), kShakeSeconds);
    } else {
        co_await engine::Wait(kShakeSeconds);
    }
}
