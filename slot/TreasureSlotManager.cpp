/*
 * Maps the run's owned treasures onto a fixed row of cells, one page at a time. SlotSetting
 * rebinds the cells from the current page and then refreshes the page controls; MovePage goes
 * through it after changing the page. The run's list is read afresh on each call, so a change to
 * it shows only after the next SlotSetting.
 */
#include "slot/TreasureSlotManager.h"

#include <algorithm>

#include "run/StageGameData.h"
#include "run/StageTreasureData.h"

namespace {
constexpr float kCellSpacing = 120.0f;
constexpr float kRowY = -560.0f;
}  // namespace

TreasureSlotManager::TreasureSlotManager() {
    for (int32_t i = 0; i < kCellCount; ++i) {
        // Centres the row on x = 0: six cells stand at -300, -180, -60, 60, 180 and 300.
        Slots[i].Position = {(static_cast<float>(i) - (kCellCount - 1) / 2.0f) * kCellSpacing, kRowY};
    }
}

int32_t TreasureSlotManager::GetMaxPage() const {
    const auto owned = static_cast<int32_t>(AccessGameData().HaveTreasures.size());
    return owned / kCellCount;
}

void TreasureSlotManager::PageSetting() {
    PageObj.active = GetMaxPage() > 0;
    SlotObj.active = !AccessGameData().HaveTreasures.empty();
    NowPageText = std::to_string(NowPage);
}

void TreasureSlotManager::SlotSetting() {
    const auto& treasures = AccessGameData().HaveTreasures;
    for (int32_t i = 0; i < kCellCount; ++i) {
        // Cell 2 on page 1 shows treasure 2 + 6 * 1 = 8.
        const size_t index = static_cast<size_t>(i + kCellCount * NowPage);
        TreasureSlot& cell = Slots[i];
        if (index < treasures.size()) {
            cell.Setting(treasures[index]);
            cell.active = true;
        } else {
            cell.Setting(nullptr);
            cell.active = false;
        }
    }
    PageSetting();
}

void TreasureSlotManager::MovePage(int32_t change) {
    const int32_t maxPage = GetMaxPage();
    if (maxPage == 0) return;
    const int32_t page = NowPage + change;
    // A step past either end is ignored, not wrapped or clamped.
    if (page < 0 || page > maxPage) return;
    NowPage = page;
    SlotSetting();
}

void TreasureSlotManager::SpinSetting() {
    // Treasures on other pages advance too, and before the cells re-read their counters, which
    // would otherwise lag a spin behind.
    for (const auto& treasure : AccessGameData().HaveTreasures) treasure->SpinSetting();
    for (TreasureSlot& cell : Slots) cell.SpinSetting();
}

TreasureSlot* TreasureSlotManager::GetTreasureSlot(const StageTreasureData& data) {
    // Compared by address, so two owned treasures of the same kind stay apart.
    for (TreasureSlot& cell : Slots) {
        if (cell.StageTreasure.get() == &data) return &cell;
    }
    return nullptr;
}
