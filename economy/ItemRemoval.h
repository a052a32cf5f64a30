#pragma once
// The rules of the removal view (RemovePopup): which owned items may be marked, how a press on a
// box changes its marks, and what the remove button does with the marks. The view groups the
// owned items into boxes (one per group of "the same" items, StageItemData::GetSameFlag), keeps
// each box's marks and calls these; nothing here knows how the boxes look.
//
//     // a press on a box of `count` copies, with `tokensLeft` = run tokens - marks on all boxes
//     box.ClickCount = ItemRemoval::Mark(box.item->item, box.ClickCount, box.Count, tokensLeft);
//     ...
//     ItemRemoval::RemoveBtn(game, {{box.item, box.ClickCount}, ...});
//
// Removing is not destroying: the items leave without last words and without any of the
// treasures' destroy hooks. Each removed item spends one removal token and is followed by the
// treasure hooks for a used removal token (RemoveItem_Gold, then RemoveItem_Item).

#include <cstdint>
#include <memory>
#include <vector>

#include "rulecore/Enums.h"

class StageGameManager;
class StageItemData;

class ItemRemoval {
public:
    // One box's marks: the owned instance the box shows (any of its group) and how many copies
    // of that group are marked.
    struct Marked {
        std::shared_ptr<StageItemData> item;
        int32_t ClickCount = 0;
    };

    // The job characters, their seduced forms and the space item stay: they cannot be marked.
    static bool CanMark(Item item);

    // A press on a box of `count` copies with `clickCount` of them marked, while `tokensLeft`
    // tokens are not yet spoken for by marks: the box's new mark count. A press on a box whose
    // copies are all marked clears its marks; without a token left it clears them too. An item
    // that cannot be marked keeps 0.
    static int32_t Mark(Item item, int32_t clickCount, int32_t count, int32_t tokensLeft);

    // The remove button: for every box in order, ClickCount times, the first owned item that is
    // the same as the box's item is removed when a token can be spent on it
    // (StageGameData::UseRemoveItem; StageGameManager::DestroyItem without effects), and the
    // removal-token treasure hooks follow. Returns how many items were removed. The caller
    // rebuilds its boxes from the run afterwards.
    static int32_t RemoveBtn(StageGameManager& game, const std::vector<Marked>& marks);
};
