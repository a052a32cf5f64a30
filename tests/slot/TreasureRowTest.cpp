/*
 * Drives the treasure row of a headless run: the tests give the run treasures, then read back its
 * page number, the activity of its cells, their count texts and the treasure each one holds. Own
 * fills HaveTreasures in identifier order and the row shows that list in order, so on page 0 an
 * index into HaveTreasures and one into Slots mean the same treasure. The last test uses the same
 * fixture and its task loop for the shaking of two machine slots.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rulecore/ScopedRandomSources.h"
#include "run/StageTreasureData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

namespace {

class TreasureRowTest : public SpinFixture {
protected:
    // Casts 0 to count - 1 straight to Treasure, so it needs identifiers numbered from 0 without
    // gaps: Own(3) adds the values 0, 1 and 2.
    void Own(int32_t count) {
        for (int32_t t = 0; t < count; ++t) Game().AddTresaure(static_cast<Treasure>(t), false);
    }
    TreasureSlotManager& Row() { return Machine().TreasureSlotManager; }
};

TEST_F(TreasureRowTest, AFullPageStillOffersASecondEmptyOne) {
    // Six treasures fill cells 0 to 5. Pages count from 0, so a highest page of 1 means two pages,
    // the second one empty.
    Own(6);
    EXPECT_EQ(Row().GetMaxPage(), 1);
    EXPECT_TRUE(Row().PageObj.active);
    Row().MovePage(1);
    EXPECT_EQ(Row().NowPage, 1);
    EXPECT_EQ(Row().NowPageText, "1");
    for (const TreasureSlot& cell : Row().Slots) {
        EXPECT_FALSE(cell.active);
        EXPECT_EQ(cell.StageTreasure, nullptr);
    }
    Row().MovePage(1);  // beyond the last page: stays
    EXPECT_EQ(Row().NowPage, 1);
    Row().MovePage(-1);
    EXPECT_EQ(Row().Slots[5].StageTreasure, Data().HaveTreasures[5]);
    EXPECT_EQ(Row().GetTreasureSlot(*Data().HaveTreasures[2]), &Row().Slots[2]);
}

TEST_F(TreasureRowTest, OnePageHasNoPageControlsAndMovingDoesNothing) {
    // With nothing owned the row itself is hidden. Two treasures show it but fit on one page, so
    // the page controls stay off.
    EXPECT_FALSE(Row().SlotObj.active);
    Own(2);
    EXPECT_TRUE(Row().SlotObj.active);
    EXPECT_FALSE(Row().PageObj.active);
    Row().MovePage(1);
    EXPECT_EQ(Row().NowPage, 0);
    EXPECT_TRUE(Row().Slots[1].active);
    EXPECT_FALSE(Row().Slots[2].active);
}

TEST_F(TreasureRowTest, CellCountsTurnsBeforeStacks) {
    auto turns = std::make_shared<TreasureSpinEvent_Test>(TreasureSpinEvent::Spin_Item);
    // Both flags are set here, so the text "1" after one spin shows that turns win over stacks.
    turns->showTurn = true;
    turns->showStack = true;
    auto stacks = std::make_shared<TreasureSpinEvent_Test>(TreasureSpinEvent::RemoveItem_Item);
    stacks->showStack = true;
    content.Get().Treasures.TreasureDatas[Treasure::Xenaris].SpinEvent = turns;
    content.Get().Treasures.TreasureDatas[Treasure::Bandits].SpinEvent = stacks;
    Own(3);
    Data().HaveTreasures[1]->Stack = 4;
    ASSERT_TRUE(Spin());  // every treasure one spin older
    EXPECT_EQ(Data().HaveTreasures[0]->Turn, 1);
    EXPECT_EQ(Row().Slots[0].CountText, "1");
    EXPECT_EQ(Row().Slots[1].CountText, "4");
    EXPECT_EQ(Row().Slots[2].CountText, "");
}

TEST_F(TreasureRowTest, DestroyingATreasureRemovesItAndRefreshesTheRow) {
    Own(2);
    // A copy, not a reference: the list entry it came from is gone after the destruction.
    const std::shared_ptr<StageTreasureData> first = Data().HaveTreasures[0];
    engine::TaskOwner owner;
    const engine::TaskHandle task = run->Loop().Tasks().Start(owner, Game().DestroyTreasure(first));
    ASSERT_TRUE(run->Loop().RunUntilDone(task, 10));
    ASSERT_EQ(Data().HaveTreasures.size(), 1u);
    EXPECT_EQ(Row().Slots[0].StageTreasure, Data().HaveTreasures[0]);
    EXPECT_FALSE(Row().Slots[1].active);
}

TEST_F(TreasureRowTest, AShakeMovesItsCellsForItsTimeAndPutsThemBack) {
    Stop();
    std::vector<Slot*> slots{&SlotAt(0, 0), &SlotAt(1, 1)};
    engine::TaskOwner owner;
    const double start = run->Now();
    const engine::TaskHandle task = run->Loop().Tasks().Start(owner, Slot::ShakeAsync(slots, 0.1f));
    run->Loop().Tick();
    // One tick is enough to displace a shaken slot; the run to completion below must bring the
    // offset back to zero.
    EXPECT_NE(SlotAt(0, 0).ShakeOffset, (Vector2{}));
    ASSERT_TRUE(run->Loop().RunUntilDone(task, 100));
    EXPECT_NEAR(run->Now() - start, 0.1, 1e-6);
    EXPECT_EQ(SlotAt(0, 0).ShakeOffset, (Vector2{}));
    EXPECT_EQ(SlotAt(1, 1).ShakeOffset, (Vector2{}));
}

}  // namespace
