#pragma once
// The treasure row: a page of cells over the owned treasures, with page controls when they do
// not fit on one page.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "slot/TreasureSlot.h"

class StageTreasureData;

class TreasureSlotManager {
public:
    static constexpr int32_t kCellCount = 6;

    // A part of the row that is switched on and off as a whole; the view follows `active`.
    struct RowObject {
        bool active = false;
    };

    std::string NowPageText;
    std::array<TreasureSlot, kCellCount> Slots;
    RowObject PageObj;  // the page controls
    RowObject SlotObj;  // the row itself
    int32_t NowPage = 0;

    TreasureSlotManager();

    // Owned treasures divided by the cells, rounded down: with exactly one page full of
    // treasures a second, empty page can be turned to.
    int32_t GetMaxPage() const;
    void PageSetting();
    void SlotSetting();
    void MovePage(int32_t change);
    // Once per spin, after the items are placed: every owned treasure is one spin older.
    void SpinSetting();
    // The cell that shows that very treasure now; none when it is on another page.
    TreasureSlot* GetTreasureSlot(const StageTreasureData& data);
};
