/*
 * Runs whole spins on the headless run and checks the steps around the gold collection: the
 * rolling reels, the effect phases, the popup that follows and the finish listeners. Effects write
 * their calls to a shared log, so a test can compare the order and place of the calls with what it
 * expects. The second half calls the machine's Setting directly, without a spin, to check which
 * physical slots the items land on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rulecore/ScopedRandomSources.h"
#include "run/StageItemData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

namespace {

using Kind = HeadlessRunPopups::Kind;

class SpinPipelineTest : public SpinFixture {
protected:
    // The effect logs into the fixture's `calls`, which adds up over spins until a test clears it.
    // The effect is returned so that the test can attach an action to it.
    std::shared_ptr<SpinEvent_Test> GiveEffect(Item item, SpinEvent kind) {
        auto effect = std::make_shared<SpinEvent_Test>(kind);
        effect->log = &calls;
        Record(item).SpinEvent = effect;
        return effect;
    }
    const HeadlessRunPopups::Opened& LastOpened() { return Views().popups.opened().back(); }

    std::vector<EffectCall> calls;
};

TEST_F(SpinPipelineTest, PressingTwiceStartsOneSpinAndCountsOneAction) {
    Own(Item::Slime);
    Game().PressSpinBtn();
    // The second press comes while the first spin is still under way and has to be ignored, or the
    // counts below would be 2. The frame limit makes a spin that never ends fail the test instead
    // of hanging it.
    Game().PressSpinBtn();
    EXPECT_TRUE(Machine().GetNowSpinFlag());
    ASSERT_TRUE(run->Loop().RunUntilDone(Machine().SpinTask(), HeadlessRun::kMaxFramesPerSpin));
    EXPECT_FALSE(Machine().GetNowSpinFlag());
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Spin], 1);
    EXPECT_EQ(Data().SpinCount, 1);
}

TEST_F(SpinPipelineTest, SpinWithoutEffectsCollectsGoldAndOpensTheOffer) {
    At(Item::Slime, 0, 0);
    At(Item::Coin, 4, 3);
    const double start = run->Now();
    ASSERT_TRUE(Spin());
    // The slime and the coin pay 1 each.
    EXPECT_EQ(Data().GameMoney, 2);
    EXPECT_EQ(Data().SpinCount, 1);
    EXPECT_EQ(Data().LogData.SpinCount, 1);
    EXPECT_EQ(Data().AdsSpinItemCount, 1);
    EXPECT_EQ(LastOpened().kind, Kind::SelectItem);
    EXPECT_EQ(LastOpened().items.size(), 3u);
    EXPECT_EQ(Data().State, GameState::SelectItem);
    // The offer is stored in the state data as well as shown, and both have to hold the same
    // items.
    EXPECT_EQ(Data().StateData.Select_Item, LastOpened().items);
    EXPECT_GE(Views().saver.saves(), 1);
    // The collection ends with a wait of one second.
    EXPECT_GE(run->Now() - start, 1.0);
}

TEST_F(SpinPipelineTest, TaxTurnOpensTheTaxPopupInsteadOfTheOffer) {
    // The test schedule: tax turns at 10, 20, 35; Easy has three instalments.
    struct Case {
        int32_t spinsBefore;
        bool taxTurn;
        bool last;
    };
    for (const Case& c :
         {Case{9, true, false}, Case{19, true, false}, Case{34, true, true}, Case{10, false, false}}) {
        Views().popups.Clear();
        // The spin raises the count before the tax check, so 9 becomes 10, a tax turn, and 34
        // becomes 35, the last one. A start of 10 gives 11, an ordinary turn.
        Data().SpinCount = c.spinsBefore;
        ASSERT_TRUE(Spin());
        ASSERT_EQ(Views().popups.opened().size(), 1u) << c.spinsBefore;
        EXPECT_EQ(LastOpened().kind, c.taxTurn ? Kind::PayTax : Kind::SelectItem) << c.spinsBefore;
        EXPECT_EQ(LastOpened().last, c.last) << c.spinsBefore;
    }
}

TEST_F(SpinPipelineTest, PhasesRunInTheirFixedOrderWithTheGoldCollectedBeforeTheLastOne) {
    // Every kind that has a phase, in pipeline order, with the operation that phase calls.
    struct Step {
        SpinEvent kind;
        const char* step;
    };
    const std::vector<Step> order{
        {SpinEvent::Near_Item_Gold, "Event"},
        {SpinEvent::Near_Item_Near_Gold, "Event"},
        {SpinEvent::Near_Item_Near_Gold_Multiple, "Event"},
        {SpinEvent::Near_Slot_Near_Gold_Multiple, "Event"},
        {SpinEvent::Turn_PlusGold, "EventNow"},
        {SpinEvent::Remove_NearItem_Turn_PlusItem, "TurnEvent"},
        {SpinEvent::Add_Percent_Gold, "Event"},
        {SpinEvent::Row_Item_Gold, "Event"},
        {SpinEvent::Inven_Item_Plus_Gold, "EventNow"},
        {SpinEvent::AddItem, "Event"},
        {SpinEvent::Add_Percent_Item, "Event"},
        {SpinEvent::Turn_ChangeItem, "Event"},
        {SpinEvent::No_Near_Empty_Slot_RemoveSelf, "Event"},
        {SpinEvent::AddItem_Turn_RemoveSelf, "Event"},
        {SpinEvent::RemoveSelf_NearItem, "Event"},
        {SpinEvent::Remove_NearItem, "Event"},
        {SpinEvent::Remove_NearItem_Turn_PlusItem, "Event"},
        {SpinEvent::Remove_NearItem_And_Plus_Specific_Item, "Event"},
        {SpinEvent::Remove_NearItem_Add_Eternal_Gold, "Event"},
        {SpinEvent::Remove_NearItem_Stack_Add_Eternal_Gold, "Event"},
        {SpinEvent::Remove_NearItem_And_PlusGold, "Event"},
        {SpinEvent::Remove_NearItem_And_Plus_Gold_Multiple_Column, "Event"},
        {SpinEvent::Remove_NearItem_And_PlusItem, "Event"},
        {SpinEvent::Remove_NearItem_And_Plus_Random_Item, "Event"},
        {SpinEvent::Remove_NearItem_Stack_PlusItem, "Event"},
        {SpinEvent::Remove_NearItem_Stack_PlusGold, "Event"},
        {SpinEvent::Remove_NearItem_Stack_PlusTreasure, "Event"},
        {SpinEvent::Remove_NearItem_Stack_Near_Item_Near_Gold, "Event"},
        {SpinEvent::Turn_RemoveSelf, "Event"},
        {SpinEvent::Change_Percent_Item, "Event"},
        {SpinEvent::Change_Percent_Near_Item, "Event"},
        {SpinEvent::Add_RarePercent, "EventNow"},
    };
    // One item per kind; the kind without a phase goes along and must never be called. The
    // grid holds 20, so two spins; in each the items stand in reverse scan order, so only the
    // phase order can explain the order of the calls.
    std::vector<SpinEvent> kinds;
    // Remove_NearItem_Turn_PlusItem is listed twice, once for its TurnEvent and once for its
    // Event, so the 32 steps come from 31 kinds. One item of that kind has to be called in both
    // phases.
    for (const Step& step : order) {
        if (std::find(kinds.begin(), kinds.end(), step.kind) == kinds.end()) kinds.push_back(step.kind);
    }
    // The first spin takes 16 kinds and the second the other 15. With the kind without a phase
    // that makes 17 and 16 items, which fit the 20 visible slots.
    const std::vector<std::vector<SpinEvent>> spins{{kinds.begin(), kinds.begin() + 16},
                                                    {kinds.begin() + 16, kinds.end()}};
    int32_t nextItem = 0;
    for (std::vector<SpinEvent> group : spins) {
        group.push_back(SpinEvent::Remove_NearItem_Add_Plus_Inven_Item_Gold);
        ASSERT_LE(group.size(), 20u);
        std::vector<int32_t> goldAtCall;
        for (size_t i = 0; i < group.size(); ++i) {
            // `nextItem` is not reset between the spins. Each group gets item kinds of its own, so
            // no record of the first group is given a second effect.
            const auto item = static_cast<Item>(nextItem++);
            GiveEffect(item, group[i])->action = [&](const SpinEventCall&) {
                goldAtCall.push_back(Data().GameMoney);
            };
            // Item 0 goes to position 19, which is column 4, row 3; item 1 goes to 18, column 4,
            // row 2. The earliest phase thus stands last in scan order.
            const auto position = static_cast<int32_t>(19 - i);
            At(item, position / 4, position % 4);
        }
        const int32_t goldBefore = Data().GameMoney;
        ASSERT_TRUE(Spin());

        std::vector<std::pair<int32_t, std::string>> expected;
        for (const Step& step : order) {
            // The steps are filtered from `order` and not from `group`, so a kind with two phases
            // is expected at both of its places.
            if (std::find(group.begin(), group.end(), step.kind) != group.end()) {
                expected.emplace_back(ToInt(step.kind), step.step);
            }
        }
        std::vector<std::pair<int32_t, std::string>> actual;
        for (const EffectCall& call : calls) actual.emplace_back(call.kind, call.step);
        EXPECT_EQ(actual, expected);
        // Only the last phase comes after the gold collection.
        for (size_t c = 0; c < calls.size(); ++c) {
            // Money grows only in the collection, so a call that sees more than `goldBefore` ran
            // after it. The comparison relies on the action noting exactly one amount for each
            // logged call.
            EXPECT_EQ(goldAtCall[c] > goldBefore, calls[c].kind == ToInt(SpinEvent::Add_RarePercent))
                << calls[c].kind;
        }
        // Log and owned items are emptied so that the second spin starts with its own group alone.
        // Money stays, which is why `goldBefore` is read anew each time.
        calls.clear();
        Data().HaveItems.clear();
    }
}

TEST_F(SpinPipelineTest, SourcesAreTakenOncePerPhaseAndReadAgainAtTheirTurn) {
    const SpinEvent kind = SpinEvent_Test::kKind;
    GiveEffect(Item::Key, kind);
    const auto first = At(Item::Key, 0, 0);
    const auto second = At(Item::Key, 1, 0);
    At(Item::Key, 2, 0);
    bool acted = false;
    // The first source replaces the second by a new instance (which acts, standing on a listed
    // slot) and adds a third one to an unlisted empty slot (which does not act in this phase).
    Record(Item::Key).SpinEvent = nullptr;
    auto effect = GiveEffect(Item::Key, kind);
    effect->action = [&](const SpinEventCall& call) {
        // The action runs for every source. Only the first may change the grid, and only once, or
        // the replacement would set off further changes.
        if (acted || call.item != first) return;
        acted = true;
        // The slot has to be looked up before the item is destroyed, since afterwards the instance
        // stands on no slot and the lookup would find nothing.
        Slot& secondSlot = *Machine().FindSlotByStageItemData(*second);
        Game().DestroyItem(second, true);
        Game().AddItem(Item::Key, &secondSlot, true);
        Game().AddItem(Item::Key, &SlotAt(4, 3), true);
    };
    ASSERT_TRUE(Spin());
    std::vector<std::pair<int32_t, int32_t>> where;
    for (const EffectCall& call : calls) where.emplace_back(call.x, call.y);
    // The call at (1,0) comes from the replacement, so the phase keeps a list of slots and reads
    // the item when its turn comes. The missing (4,3) shows that the list is not extended during
    // the phase.
    EXPECT_EQ(where, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(SpinPipelineTest, ItemOnTheSlotOutsideTheWindowSitsTheSpinOut) {
    // 25 items fill all physical slots, so every reel has one item outside the window.
    for (int32_t i = 0; i < 25; ++i) Own(Item::Slime);
    ASSERT_TRUE(Spin());
    // Only the 20 visible slimes pay, 1 each; the five outside the window give nothing.
    EXPECT_EQ(Data().GameMoney, 20);
    EXPECT_EQ(Machine().GetShowSlots().size(), 20u);
    for (SlotReel& reel : Machine().Reels) {
        const std::shared_ptr<StageItemData> hidden = reel.ShownAt(0)->StageItem;
        ASSERT_NE(hidden, nullptr);
        // The turn counter of a hidden item stands still, while each visible one goes from 0 to 1.
        EXPECT_EQ(hidden->TurnIndex, 0);
        EXPECT_EQ(Machine().FindSlotByStageItemData(*hidden), nullptr);
        for (int32_t row = 0; row < SlotMachine::Machine_Y_Size; ++row) {
            EXPECT_EQ(reel.ShownInRow(row)->StageItem->TurnIndex, 1);
        }
    }
}

TEST_F(SpinPipelineTest, TheRollDecidesWhichSlotEndsOutside) {
    // Draws: reel speed, then the pause before the next reel, for each reel. A speed drawn at
    // the bottom of 2600..3400 rolls 2080 units in 0.8 s (slot 4 ends outside), one in the
    // middle rolls 2400 (slot 3 ends outside).
    auto script = ScopedRandomSources::Scripted({0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f});
    Own(Item::Slime);
    ASSERT_TRUE(Spin());
    // A full turn is 1000 units, five slots 200 apart. Rolling 2400 leaves 400, two slots, so slot
    // 3 is at the top. Rolling 2080 leaves 80, less than one slot, and settling downwards puts
    // slot 4 there.
    const int expectedHidden[] = {4, 3, 4, 3, 4};
    for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
        SlotReel& reel = Machine().Reels[x];
        EXPECT_EQ(reel.ShownAt(0), &reel.Slots[expectedHidden[x]]) << x;
        EXPECT_FALSE(reel.spin);
        // Settled exactly onto the rest positions.
        for (int key = 0; key < SlotReel::kSlotCount; ++key) {
            EXPECT_EQ(reel.ShownAt(key)->PositionY, reel.SlotPosition_Y[key]);
        }
    }
}

TEST_F(SpinPipelineTest, SpinFinishListenersHearEverySpinUntilRemoved) {
    int heard = 0;
    int once = 0;
    const int32_t id = Machine().AddSpinFinishListener([&] {
        ++heard;
        // The flag is already cleared when listeners are told, so a listener sees the machine as
        // idle.
        EXPECT_FALSE(Machine().GetNowSpinFlag());
        EXPECT_EQ(Views().popups.opened().back().kind, Kind::SelectItem);  // after the hand-over
    });
    // A listener that removes itself while being told hears exactly one spin.
    int32_t onceId = 0;
    // The id is known only after Add returns, so the lambda captures the variable by reference and
    // reads it when the spin ends. Removing a listener during the round must not disturb the
    // others.
    onceId = Machine().SpinFinishEvent.Add([&] {
        ++once;
        Machine().SpinFinishEvent.Remove(onceId);
    });
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Spin());
    Machine().RemoveSpinFinishListener(id);
    ASSERT_TRUE(Spin());
    // The third spin comes after the removal, so it does not count.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(Machine().SpinFinishEvent.Empty());
}

}  // namespace

// ---- Placement ---------------------------------------------------------------------------

namespace {

// Placement is random, so these tests repeat it many times or check only what holds for every
// result.
class PlacementTest : public SpinFixture {
protected:
    // Physical slot index (reel * 5 + slot) of every slot that shows an item.
    std::set<int32_t> Occupied() {
        std::set<int32_t> occupied;
        for (int32_t reel = 0; reel < SlotMachine::Machine_X_Size; ++reel) {
            for (int32_t index = 0; index < SlotReel::kSlotCount; ++index) {
                // Looks at the physical slots and not at the shown ones, so an item outside the
                // window counts too.
                if (Machine().Reels[reel].Slots[index].StageItem) occupied.insert(reel * 5 + index);
            }
        }
        return occupied;
    }
};

TEST_F(PlacementTest, FewItemsNeverTakeTheFirstSlotOfAReel) {
    for (int i = 0; i < 3; ++i) Own(Item::Slime);
    for (int round = 0; round < 200; ++round) {
        Machine().Setting(Data().HaveItems);
        const std::set<int32_t> occupied = Occupied();
        ASSERT_EQ(occupied.size(), 3u);
        // The remainder by 5 is the index within the reel, so 0 is its first slot, the one outside
        // the window at rest. With few items, none may be placed there.
        for (const int32_t p : occupied) ASSERT_NE(p % 5, 0) << p;
    }
}

TEST_F(PlacementTest, TenItemsCanLandOnEveryPhysicalSlot) {
    for (int i = 0; i < 10; ++i) Own(Item::Slime);
    std::set<int32_t> everLanded;
    for (int round = 0; round < 200; ++round) {
        Machine().Setting(Data().HaveItems);
        const std::set<int32_t> occupied = Occupied();
        ASSERT_EQ(occupied.size(), 10u);
        everLanded.insert(occupied.begin(), occupied.end());
    }
    // The first slots are open to items here, unlike with three. If each slot were taken with a
    // chance of 10 in 25, missing one in all 200 rounds would be practically impossible.
    EXPECT_EQ(everLanded.size(), 25u);
}

TEST_F(PlacementTest, BeyondTwentyFiveItemsTheOwnedListIsShuffled) {
    for (int i = 0; i < 30; ++i) Own(Item::Slime);
    // Copies the pointers, not the items, so the checks below compare instances. Thirty slimes of
    // one kind could not show a new order otherwise.
    const std::vector<std::shared_ptr<StageItemData>> before = Data().HaveItems;
    // Setting reorders the list it is given, here the owned items themselves. Of the 30, 25 get a
    // slot and five are left without one.
    Machine().Setting(Data().HaveItems);
    EXPECT_EQ(Occupied().size(), 25u);
    EXPECT_NE(Data().HaveItems, before);
    // The shuffle may only change the order: every owned instance has to be there still, exactly
    // once.
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), Data().HaveItems.begin()));
}

}  // namespace
