/*
 * Checks the lookups on the visible grid of five columns and four rows: neighbours, rows, columns,
 * shown and empty slots, effect sources and the counter texts. Items are put straight onto chosen
 * slots and no spin is run, so each expected list follows from coordinates alone. Lists of slots
 * come in scan order, by column first and then by row.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "run/StageItemData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

namespace {

using Coordinates = std::vector<std::pair<int32_t, int32_t>>;

// Keeps the order of the list, so the comparisons check the scan order as well as the members.
Coordinates CoordinatesOf(const SlotList& slots) {
    Coordinates coordinates;
    for (const Slot* slot : slots) coordinates.emplace_back(slot->Show_X, slot->Show_Y);
    return coordinates;
}

class SlotMachineGridTest : public SpinFixture {
protected:
    // Runs before each test, since gtest builds a new fixture for every one.
    SlotMachineGridTest() { Stop(); }
};

TEST_F(SlotMachineGridTest, NeighboursRowAndColumnInScanOrder) {
    EXPECT_EQ(CoordinatesOf(Machine().GetNearSlot(SlotAt(0, 0))), (Coordinates{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(CoordinatesOf(Machine().GetNearSlot(SlotAt(2, 1))),
              (Coordinates{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 1}, {3, 2}}));
    // An edge slot away from the corners has five neighbours: two in its own column and three in
    // column 3. The slot itself is never part of its own result.
    EXPECT_EQ(Machine().GetNearSlot(SlotAt(4, 2)).size(), 5u);
    EXPECT_EQ(CoordinatesOf(Machine().GetRowSlot(SlotAt(2, 1))),
              (Coordinates{{0, 1}, {1, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(CoordinatesOf(Machine().GetColumnSlot(SlotAt(2, 1))), (Coordinates{{2, 0}, {2, 2}, {2, 3}}));
}

TEST_F(SlotMachineGridTest, SlotOffTheGridHasNoNeighbours) {
    Slot& hidden = *Machine().Reels[1].ShownAt(0);
    // Columns run from 0 to 4, so 5 is the first value off the grid. All lookups have to cope with
    // such a slot, because each reel keeps one outside the window.
    hidden.Show_X = 5;
    EXPECT_TRUE(Machine().GetNearSlot(hidden).empty());
    EXPECT_TRUE(Machine().GetRowSlot(hidden).empty());
    EXPECT_TRUE(Machine().GetColumnSlot(hidden).empty());
    EXPECT_EQ(Machine().GetSlot(5, 0), nullptr);
    EXPECT_EQ(Machine().GetSlot(0, 4), nullptr);
    EXPECT_EQ(Machine().GetSlot(-1, 0), nullptr);
}

TEST_F(SlotMachineGridTest, ShownAndEmptySlotsAndFindingAnInstance) {
    const auto first = ShowNow(Item::Slime, 3, 2);
    const auto second = ShowNow(Item::Slime, 0, 1);
    EXPECT_EQ(CoordinatesOf(Machine().GetShowSlots()), (Coordinates{{0, 1}, {3, 2}}));
    // 20 visible slots less the two with items.
    EXPECT_EQ(Machine().GetEmptySlots().size(), 18u);
    // The two slimes are of the same kind, so only a comparison by instance can tell their slots
    // apart.
    EXPECT_EQ(Machine().FindSlotByStageItemData(*first), &SlotAt(3, 2));
    EXPECT_EQ(Machine().FindSlotByStageItemData(*second), &SlotAt(0, 1));
    // An owned instance that stands on no visible slot is not found, even if an equal one is.
    EXPECT_EQ(Machine().FindSlotByStageItemData(*Own(Item::Slime)), nullptr);
}

TEST_F(SlotMachineGridTest, SpinEventSlotsAreTheVisibleSourcesOfOneKind) {
    Record(Item::Key).SpinEvent = std::make_shared<SpinEvent_Test>();
    ShowNow(Item::Key, 4, 0);
    ShowNow(Item::Slime, 1, 1);
    ShowNow(Item::Key, 0, 3);
    // On the slot outside the window: not a source.
    Machine().Reels[2].ShownAt(0)->Setting(Own(Item::Key));
    // The key at (0,3) was placed last but comes first, because the result follows the grid and
    // not the order of placing.
    EXPECT_EQ(CoordinatesOf(Machine().GetSpinEventSlots(SpinEvent_Test::kKind)),
              (Coordinates{{0, 3}, {4, 0}}));
    EXPECT_TRUE(Machine().GetSpinEventSlots(SpinEvent::AddItem).empty());
}

TEST_F(SlotMachineGridTest, CountTextsFollowTheEffectsShowFlags) {
    auto effect = std::make_shared<SpinEvent_Test>();
    effect->showTurn = true;
    effect->showStack = true;
    Record(Item::Key).SpinEvent = effect;
    const auto key = ShowNow(Item::Key, 1, 1);
    key->TurnIndex = 4;
    key->Stack = 2;
    key->EternalPlusGold = 9;
    // The counters were changed after the item was shown, so the texts have to be refreshed by
    // hand.
    SlotAt(1, 1).SettingCountText();
    EXPECT_EQ(SlotAt(1, 1).TurnText, "4");
    EXPECT_EQ(SlotAt(1, 1).StackText, "2");
    // EternalPlusGold is 9, but the effect switched on only turn and stack, so this text stays
    // empty.
    EXPECT_EQ(SlotAt(1, 1).EternalText, "");
    // An item without spin effect shows no counter; an empty slot shows nothing at all.
    ShowNow(Item::Slime, 2, 1);
    EXPECT_EQ(SlotAt(2, 1).TurnText, "");
    SlotAt(1, 1).Setting(nullptr);
    EXPECT_EQ(SlotAt(1, 1).TurnText, "");
    EXPECT_EQ(SlotAt(1, 1).StackText, "");
}

}  // namespace
