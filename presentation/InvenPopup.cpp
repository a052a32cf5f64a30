/*
 * Shows owned items and treasures as two sections of counted cells, from the current run or from
 * lists handed in. Both ways in go through Fill, which groups the lists into the public members
 * and then refills the grid.
 */
#include "presentation/InvenPopup.h"

#include "controller/StageGameManager.h"
#include "run/StageGameData.h"

InvenPopup::InvenPopup(std::string name)
    : InvenGridPopup(std::move(name), "보유", 1320.0f,
                     [](engine::GridLayout& grid) -> InvenBox& { return grid.AddChild<InvenBox>(); }) {}

void InvenPopup::Open() {
    // Without a SpinRunning callback the popup opens at any time.
    if (SpinRunning && SpinRunning()) return;
    const StageGameData& run = StageGameManager::AccessGameData();
    Fill(run.HaveItems, run.HaveTreasures);
    PopupBase::Open();
}

void InvenPopup::OpenResult(const std::vector<std::shared_ptr<StageItemData>>& ItemDatas,
                            const std::vector<std::shared_ptr<StageTreasureData>>& TreasureDatas) {
    Fill(ItemDatas, TreasureDatas);
    PopupBase::Open();
}

void InvenPopup::Fill(const std::vector<std::shared_ptr<StageItemData>>& items,
                      const std::vector<std::shared_ptr<StageTreasureData>>& treasures) {
    // The groups are stored before the sections are added, because the fill callbacks below index
    // into them.
    HaveItemCount = GroupItems(items, StageGameManager::AccessGameData());
    HaveTreasureCount = GroupTreasures(treasures);
    BeginCells();
    AddSection("아이템", int(HaveItemCount.size()), [this](InvenCell& box, int i) {
        const auto& [item, count] = HaveItemCount[size_t(i)];
        // The cast holds because the constructor's factory makes an InvenBox for each cell.
        static_cast<InvenBox&>(box).SettingItem(item, count);
    });
    AddSection("유물", int(HaveTreasureCount.size()), [this](InvenCell& box, int i) {
        const auto& [treasure, count] = HaveTreasureCount[size_t(i)];
        static_cast<InvenBox&>(box).SettingTreasure(treasure, count);
    });
    EndCells();
}
