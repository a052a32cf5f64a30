// The neighbour exchanges: trading listed neighbours for fixed items (with a chance on either
// side), for their mapped counterparts, or for items drawn from a set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_PlusItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Plus_Specific_Item.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Random_Item.h"
#include "rulecore/ScopedRandomSources.h"
#include "tests/effects/EffectSpinFixture.h"

namespace {

// ---- SpinEvent_Remove_NearItem_And_PlusItem --------------------------------------------------

class TradeTest : public EffectSpinFixture {
protected:
    // GiveEffect returns a reference to the effect on the Wood_Box record, so a test that changes
    // trade changes what the next spin runs. Watching the Slime lets the tests tell a real
    // destroy, which triggers last words, from an item that merely disappears.
    TradeTest() : trade(GiveEffect<SpinEvent_Remove_NearItem_And_PlusItem>(Item::Wood_Box)) {
        trade.SelfEffect = Effect::Heart;
        trade.TargetEffect = Effect::Blade;
        trade.AddEffect = Effect::Shake;
        trade.RemoveItems = {Item::Slime};
        trade.PlusItems = {Item::Key};
        WatchLastWords(Item::Slime);
    }
    SpinEvent_Remove_NearItem_And_PlusItem& trade;
};

// With the neighbour consumed, the first item takes its slot without a draw, so the single
// scripted number belongs to the second item. The box at (1, 1) reaches both corners, but the Coin
// must survive because RemoveItems does not name it.
TEST_F(TradeTest, AFullTradePutsTheFirstItemWhereTheNeighbourStood) {
    trade.PlusItems = {Item::Key, Item::Meat};
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    At(Item::Coin, 2, 2);  // not listed
    // The second item goes to a random empty slot: the first one in scan order is (0, 1).
    auto script = ScopedRandomSources::Scripted({0.0f});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Slime), 0);
    EXPECT_EQ(LastWordsOf(Item::Slime), 1);
    EXPECT_EQ(ItemAt(0, 0), Item::Key);
    EXPECT_EQ(ItemAt(0, 1), Item::Meat);
    EXPECT_EQ(ItemAt(2, 2), Item::Coin);
    // The order matters: trader, then neighbour, then one add effect per new item at the slot
    // where it landed.
    EXPECT_EQ(
        Played(),
        (std::vector<PlayedAt>{
            {Effect::Heart, 1, 1}, {Effect::Blade, 0, 0}, {Effect::Shake, 0, 0}, {Effect::Shake, 0, 1}}));
    // The new items earn nothing in the spin they arrive in.
    EXPECT_EQ(Data().GameMoney, 2);
    // The two counters move separately: two items came in and one went out.
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Add], 2);
    EXPECT_EQ(Data().ExperienceCount[ExperienceAct::Item_Remove], 1);
}

// A chance passes when the draw is below percent / 100, so 0.4999 passes 50 % and 0.5 does not.
// For the same reason 0 % fails at a draw of 0 and 100 % fails at a draw of 1. A percentage counts
// only while its flag is set: the first row has 0 on both sides and still trades in full.
TEST_F(TradeTest, ChancesDecideEachSideInOrderConsumeFirst) {
    struct Case {
        const char* name;
        bool removeRandom;
        float removePercent;
        bool addRandom;
        float addPercent;
        bool removeFlag;
        bool removeSelf;
        std::vector<float> draws;  // the chances, then where a Key without a slot lands
        bool consumed;
        bool given;
    };
    // The trailing 0.0 in some rows places the Key. It is needed only when the Slime stays,
    // because a consumed Slime leaves its own slot to the Key.
    const Case cases[] = {
        {"no chances: a full trade", false, 0, false, 0, true, false, {}, true, true},
        {"consume 0 % fails even at r = 0", true, 0, false, 0, true, false, {0.0f, 0.0f}, false, true},
        {"consume 50 % just below", true, 50, false, 0, true, false, {0.4999f}, true, true},
        {"consume 50 % at exactly r = 0.5 fails", true, 50, false, 0, true, false, {0.5f, 0.0f}, false, true},
        {"consume 100 % fails only at r = 1", true, 100, false, 0, true, false, {1.0f, 0.0f}, false, true},
        {"give 0 % never gives", false, 0, true, 0, true, false, {0.0f}, true, false},
        {"give 100 % fails at r = 1", false, 0, true, 100, true, false, {1.0f}, true, false},
        {"give 100 % just below 1", false, 0, true, 100, true, false, {0.9999f}, true, true},
        // Without Remove_Flag the consume chance is still drawn first: the give chance reads the
        // second draw (0.1 < 0.5), not the first (0.9).
        {"kept neighbour, both chances drawn",
         true,
         100,
         true,
         50,
         false,
         false,
         {0.9f, 0.1f, 0.0f},
         false,
         true},
        {"kept neighbour gives anywhere", false, 0, false, 0, false, false, {0.0f}, false, true},
        // Nothing happens with the neighbour, yet the trader still removes itself.
        {"both fail, self-removal stands", true, 0, true, 0, true, true, {0.0f, 0.0f}, false, false},
    };
    // The rows share one effect object, so all six settings are written each time and none leaks
    // in from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trade.Remove_Random_Flag = c.removeRandom;
        trade.RemoveRandomPercent = c.removePercent;
        trade.Add_Random_Flag = c.addRandom;
        trade.AddRandomPercent = c.addPercent;
        trade.Remove_Flag = c.removeFlag;
        trade.Remove_Self_Flag = c.removeSelf;
        // Items and recorded effects from the previous row would upset the counts and the check
        // for no effects below.
        Data().HaveItems.clear();
        Views().effects.Clear();
        At(Item::Wood_Box, 1, 1);
        At(Item::Slime, 0, 0);
        auto script = ScopedRandomSources::Scripted(c.draws);
        ASSERT_TRUE(Spin());
        EXPECT_EQ(Owned(Item::Slime), c.consumed ? 0 : 1);
        EXPECT_EQ(Owned(Item::Key), c.given ? 1 : 0);
        // Only a full trade fixes the place. A Key given beside a kept Slime goes to a drawn slot,
        // so there only its count is checked.
        if (c.consumed && c.given) {
            EXPECT_EQ(ItemAt(0, 0), Item::Key);
        }
        if (!c.consumed) {
            EXPECT_EQ(ItemAt(0, 0), Item::Slime);
        }
        EXPECT_EQ(Owned(Item::Wood_Box), c.removeSelf ? 0 : 1);
        // Self-removal plays nothing by itself: in the last row the box goes, yet no effect may be
        // recorded.
        EXPECT_EQ(Played().empty(), !c.consumed && !c.given);
    }
}

// Consumption is off, so one Slime can pay again and again: one Key per spin makes two.
TEST_F(TradeTest, AKeptNeighbourTradesAgainInEverySpin) {
    trade.Remove_Flag = false;
    // Both instances are kept so that the same pair can be put side by side again for the second
    // spin.
    auto box = At(Item::Wood_Box, 1, 1);
    auto slime = At(Item::Slime, 0, 0);
    ASSERT_TRUE(Spin());
    PlaceAgain(box, 1, 1);
    PlaceAgain(slime, 0, 0);
    ASSERT_TRUE(SpinPlaced());
    // Checks for this very Slime, since a count by kind would also accept a replacement.
    EXPECT_TRUE(OwnsInstance(slime));
    EXPECT_EQ(Owned(Item::Key), 2);
    EXPECT_EQ(LastWordsOf(Item::Slime), 0);
}

// The self-removal belongs to each trade, not to the end of the scan. After the first Slime the
// box goes and its last words drop a Coin on (1, 1). The scan still reaches the Slime at (2, 2),
// and that trade's self-removal acts on the slot and takes the Coin, leaving (1, 1) empty.
TEST_F(TradeTest, ASelfRemovingTraderFinishesItsScanAndRemovesWhateverTakesItsPlace) {
    trade.Remove_Self_Flag = true;
    // The trader's last words put a Coin on its own slot; the next self-removal takes that Coin.
    WatchLastWords(Item::Wood_Box,
                   [this](const DestroyEventCall& call) { Game().AddItem(Item::Coin, &call.slot, true); });
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    // The second Slime is what brings about a second self-removal, the one that takes the Coin.
    At(Item::Slime, 2, 2);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Slime), 0);
    EXPECT_EQ(ItemAt(0, 0), Item::Key);
    EXPECT_EQ(ItemAt(2, 2), Item::Key);
    // Stays at 1 although two self-removals ran, because the second one hit the Coin.
    EXPECT_EQ(LastWordsOf(Item::Wood_Box), 1);
    EXPECT_EQ(Owned(Item::Wood_Box), 0);
    EXPECT_EQ(Owned(Item::Coin), 0);
    EXPECT_EQ(ItemAt(1, 1), Item::Null);
}

// The Slime keeps its slot and Coins hold the rest, so the Key can land nowhere. It is still
// owned, noted on the trader's slot and sent up alone.
TEST_F(TradeTest, AnItemWithoutAPlaceFliesUpFromTheTrader) {
    trade.Remove_Flag = false;  // the grid stays full
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    FillTheRestWithCoins({{1, 1}, {0, 0}});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Key), 1);
    EXPECT_EQ(SlotAt(1, 1).AddItem, (std::vector<Item>{Item::Key}));
    ASSERT_FALSE(Views().items.lists().empty());
    ASSERT_EQ(Views().items.lists().back().size(), 1u);
    EXPECT_EQ(Views().items.lists().back()[0].item, Item::Key);
}

// ---- SpinEvent_Remove_NearItem_And_Plus_Specific_Item ----------------------------------------

class SpecificExchangeTest : public EffectSpinFixture {
protected:
    // Each pair maps a neighbour to its replacement, so what is given depends on which neighbour
    // was taken. Both keys are watched to show that each is truly destroyed.
    SpecificExchangeTest()
        : exchange(GiveEffect<SpinEvent_Remove_NearItem_And_Plus_Specific_Item>(Item::Wood_Box)) {
        exchange.SelfEffect = Effect::Heart;
        exchange.TargetEffect = Effect::Blade;
        exchange.AddEffect = Effect::Shake;  // authored, never played
        exchange.RemoveAndPlusItems = {{Item::Slime, Item::Key}, {Item::Meat, Item::Beer}};
        WatchLastWords(Item::Slime);
        WatchLastWords(Item::Meat);
    }
    SpinEvent_Remove_NearItem_And_Plus_Specific_Item& exchange;
};

// Unlike the fixed trade, the replacement has no claim to the freed slot: its place is drawn. The
// Key returns to (0, 0) only because 0.0 picks the first empty slot, while the Beer lands away
// from the Meat, whose slot stays empty.
TEST_F(SpecificExchangeTest, EachKeyBecomesItsCounterpartSomewhereOnTheGrid) {
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    At(Item::Coin, 1, 0);  // not a key
    At(Item::Meat, 2, 1);
    // Both new items go to the first empty slot in scan order: the Slime's freed slot, then (0, 1).
    auto script = ScopedRandomSources::Scripted({0.0f, 0.0f});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(ItemAt(0, 0), Item::Key);
    EXPECT_EQ(ItemAt(0, 1), Item::Beer);
    EXPECT_EQ(ItemAt(1, 0), Item::Coin);
    EXPECT_EQ(ItemAt(2, 1), Item::Null);
    EXPECT_EQ(LastWordsOf(Item::Slime), 1);
    EXPECT_EQ(LastWordsOf(Item::Meat), 1);
    // The trader's effect plays once per exchanged neighbour, hence Heart twice. No Shake appears,
    // although AddEffect is set.
    EXPECT_EQ(
        Played(),
        (std::vector<PlayedAt>{
            {Effect::Heart, 1, 1}, {Effect::Blade, 0, 0}, {Effect::Heart, 1, 1}, {Effect::Blade, 2, 1}}));
}

// Here the missing place is silent: the Key joins the owned items, but the trader's slot notes
// nothing, in contrast to the fixed trade on a full grid.
TEST_F(SpecificExchangeTest, ACounterpartWithoutAPlaceIsOwnedWithoutAFlyUp) {
    // The Slime's last words take its freed slot, so the Key finds the grid full.
    WatchLastWords(Item::Slime,
                   [this](const DestroyEventCall& call) { Game().AddItem(Item::Coin, &call.slot, true); });
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    // Leaves out the two cells already in use, so the only slot to open up is the Slime's, and its
    // last words fill that at once.
    FillTheRestWithCoins({{1, 1}, {0, 0}});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Owned(Item::Key), 1);
    EXPECT_EQ(ItemAt(0, 0), Item::Coin);
    EXPECT_TRUE(SlotAt(1, 1).AddItem.empty());
}

// ---- SpinEvent_Remove_NearItem_And_Random_Item -----------------------------------------------

class RandomExchangeTest : public EffectSpinFixture {
protected:
    // AddCount of 2 means two draws of an item per neighbour, and each item then draws its own
    // slot, so the rows below script four numbers.
    RandomExchangeTest() : exchange(GiveEffect<SpinEvent_Remove_NearItem_And_Random_Item>(Item::Wood_Box)) {
        exchange.RemoveItems = {Item::Slime};
        exchange.AddCount = 2;
        // The numbers are authored but make no difference: every key is equally likely.
        exchange.Add_ItemPercent = {{Item::Key, 1}, {Item::Meat, 1000}, {Item::Beer, 0}};
    }
    SpinEvent_Remove_NearItem_And_Random_Item& exchange;
};

TEST_F(RandomExchangeTest, EachListedNeighbourGivesIndependentEvenDraws) {
    struct Case {
        const char* name;
        bool removeFlag;
        std::vector<float> draws;  // per item: the key, then its empty slot
        int32_t keys, meats, beers;
    };
    // Over three keys, 0.0 picks Key, 0.5 picks Meat (0.5 x 3 = 1.5, index 1) and 0.99 picks Beer.
    // A draw of exactly 1.0 still gives the last key instead of running past the end. Beer comes
    // up although its number is 0, and Meat may come twice since a drawn key stays in the set.
    const Case cases[] = {
        {"first and last key", true, {0.0f, 0.0f, 0.99f, 0.0f}, 1, 0, 1},
        {"the same key twice", true, {0.5f, 0.0f, 0.5f, 0.0f}, 0, 2, 0},
        {"kept neighbour still gives", false, {1.0f, 0.0f, 0.0f, 0.0f}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange.RemoveFlag = c.removeFlag;
        Data().HaveItems.clear();
        At(Item::Wood_Box, 1, 1);
        At(Item::Slime, 0, 0);
        auto script = ScopedRandomSources::Scripted(c.draws);
        ASSERT_TRUE(Spin());
        EXPECT_EQ(Owned(Item::Slime), c.removeFlag ? 0 : 1);
        EXPECT_EQ(Owned(Item::Key), c.keys);
        EXPECT_EQ(Owned(Item::Meat), c.meats);
        EXPECT_EQ(Owned(Item::Beer), c.beers);
    }
}

// The Slime is consumed before it matters whether anything can be given, so only the box is left.
TEST_F(RandomExchangeTest, NothingToDrawStillConsumes) {
    exchange.Add_ItemPercent.clear();
    At(Item::Wood_Box, 1, 1);
    At(Item::Slime, 0, 0);
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Data().HaveItems.size(), 1u);
    EXPECT_EQ(ItemAt(1, 1), Item::Wood_Box);
}

// ---- Pacing ----------------------------------------------------------------------------------

class ExchangePacingTest : public EffectSpinFixture {};

// For the full trade the first wait is the longer of self and target, 0.2 s, and the second the
// longest of all three, 0.5 s: 0.7 s together. The other three rows stop at 0.2 s. For the drawn
// exchange that means the 0.5 s of its add effect is not waited for.
TEST_F(ExchangePacingTest, EachExchangeWaitsForItsOwnSteps) {
    // Self 0.1 s, target 0.2 s, add 0.5 s. A full trade waits twice without resetting its count
    // (0.2 s, then the longest of all three); a drawn exchange never waits for its added items.
    struct Case {
        const char* name;
        // A callable, because the rows build different effect classes on the same Wood_Box record.
        // Each must run just before its own measurement, or the last row's effect would serve them
        // all.
        std::function<void()> give;
        double waited;
    };
    const Case cases[] = {
        {"full trade",
         [this] {
             auto& e = GiveEffect<SpinEvent_Remove_NearItem_And_PlusItem>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.TargetEffect = Effect::Blade, e.AddEffect = Effect::Shake;
             e.RemoveItems = {Item::Slime};
             e.PlusItems = {Item::Key};
         },
         0.7},
        {"consume only",
         [this] {
             auto& e = GiveEffect<SpinEvent_Remove_NearItem_And_PlusItem>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.TargetEffect = Effect::Blade, e.AddEffect = Effect::Shake;
             e.RemoveItems = {Item::Slime};
             e.PlusItems = {Item::Key};
             e.Add_Random_Flag = true;  // at 0 % nothing is given
         },
         0.2},
        {"specific",
         [this] {
             auto& e = GiveEffect<SpinEvent_Remove_NearItem_And_Plus_Specific_Item>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.TargetEffect = Effect::Blade, e.AddEffect = Effect::Shake;
             e.RemoveAndPlusItems = {{Item::Slime, Item::Key}};
         },
         0.2},
        {"drawn",
         [this] {
             // This class calls the neighbour's effect RemoveEffect, where the other two use
             // TargetEffect.
             auto& e = GiveEffect<SpinEvent_Remove_NearItem_And_Random_Item>(Item::Wood_Box);
             e.SelfEffect = Effect::Heart, e.RemoveEffect = Effect::Blade, e.AddEffect = Effect::Shake;
             e.RemoveItems = {Item::Slime};
             e.Add_ItemPercent = {{Item::Key, 1}};
         },
         0.2},
    };
    // Handed over as a function, so SecondsWaited decides when the items are placed.
    const auto grid = [this] {
        At(Item::Wood_Box, 1, 1);
        At(Item::Slime, 0, 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.give();
        // The tolerance of 0.05 s is three frames at 60 per second, half the shortest step, so a
        // missing or extra step still fails. Written as 3 / 60 it would be integer division and
        // give 0.
        EXPECT_NEAR(SecondsWaited(grid), c.waited, 3.0 / 60);
    }
}

}  // namespace
