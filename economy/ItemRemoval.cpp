/*
 * Turns marks on boxes of equal items into removals from the run. CanMark and Mark only compute
 * what a press leads to; RemoveBtn then changes the run, finding a matching owned item through
 * FirstSame for each mark.
 */
#include "economy/ItemRemoval.h"

#include <algorithm>

#include "controller/StageGameManager.h"
#include "rulecore/TreasureRules.h"
#include "run/StageItemData.h"

namespace {

constexpr Item kNeverMarked[] = {
    Item::Adventurer,        Item::Priest,
    Item::Magician,          Item::Seducation_Adventurer,
    Item::Seducation_Priest, Item::Seducation_Magician,
    Item::SpaceItem,
};

std::shared_ptr<StageItemData> FirstSame(const StageGameData& run, const StageItemData& item) {
    const auto found = std::find_if(
        run.HaveItems.begin(), run.HaveItems.end(),
        [&](const std::shared_ptr<StageItemData>& owned) { return owned->GetSameFlag(item, run); });
    return found != run.HaveItems.end() ? *found : nullptr;
}

}  // namespace

bool ItemRemoval::CanMark(Item item) {
    return std::find(std::begin(kNeverMarked), std::end(kNeverMarked), item) == std::end(kNeverMarked);
}

// With 3 copies and tokens to spare, presses give 1, 2, 3, then 0. With 2 marked and no token
// left, the next press gives 0.
int32_t ItemRemoval::Mark(Item item, int32_t clickCount, int32_t count, int32_t tokensLeft) {
    if (!CanMark(item)) return 0;
    if (clickCount + 1 > count) return 0;
    return tokensLeft > 0 ? clickCount + 1 : 0;
}

int32_t ItemRemoval::RemoveBtn(StageGameManager& game, const std::vector<Marked>& marks) {
    StageGameData& run = StageGameManager::AccessGameData();
    int32_t removed = 0;
    for (const Marked& mark : marks) {
        if (!mark.item) continue;
        for (int32_t i = 0; i < mark.ClickCount; ++i) {
            // Looked up afresh on each pass, because the previous match has just left the run.
            std::shared_ptr<StageItemData> owned = FirstSame(run, *mark.item);
            // The match is tested first, so a mark without a remaining copy spends no token.
            if (!owned || !run.UseRemoveItem()) continue;
            game.DestroyItem(std::move(owned), false);
            TreasureRules::RemovalTokenUsed(game);
            ++removed;
        }
    }
    return removed;
}
