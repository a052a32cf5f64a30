#pragma once
// The run's collection (the "보유" button): the owned items and then the owned treasures, each
// group of "the same" ones in one cell with its count. Not while the reels spin. The results
// screen shows a finished run's lists in it (OpenResult).

#include "presentation/InvenGridPopup.h"

#include <functional>
#include <memory>
#include <vector>

class InvenPopup : public InvenGridPopup {
public:
    explicit InvenPopup(std::string name = "InvenPopup");

    // Set by the game scene: true while the reels spin.
    std::function<bool()> SpinRunning;

    ItemGroups HaveItemCount;          // owned item -> count, in the run's order
    TreasureGroups HaveTreasureCount;  // owned treasure -> count

    // The run's items and treasures; nothing while a spin runs.
    void Open() override;
    // These lists (a finished run's), shown at once.
    void OpenResult(const std::vector<std::shared_ptr<StageItemData>>& ItemDatas,
                    const std::vector<std::shared_ptr<StageTreasureData>>& TreasureDatas);

    InvenBox& BoxAt(size_t i) { return static_cast<InvenBox&>(*Boxes[i]); }

private:
    void Fill(const std::vector<std::shared_ptr<StageItemData>>& items,
              const std::vector<std::shared_ptr<StageTreasureData>>& treasures);
};
