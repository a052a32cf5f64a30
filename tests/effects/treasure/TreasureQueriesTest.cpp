// The treasure kinds the rest of the game only asks for a value: an owned item's gold and its
// multiplier, whether its spin effect is switched off, and the factor on its change chance.

#include <gtest/gtest.h>

#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold_Multiple.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove.h"
#include "effects/treasure/Treasure_SpinEvent_Item_Change_Upgrade_Percent.h"
#include "effects/treasure/Treasure_SpinEvent_Item_No_SpinEvent.h"
#include "rulecore/TreasureRules.h"
#include "run/StageItemData.h"
#include "tests/effects/treasure/TreasureFixture.h"

namespace {

// Checks the values that a spin and the rest of the rules ask of the owned treasures: an item's
// gold, its change factor, and whether its spin effect is silenced. Each test configures records,
// owns the treasures and then either spins or calls TreasureRules directly. Bonuses and
// multipliers from several treasures combine, whereas for the change factor one treasure alone
// decides.
class TreasureQueriesTest : public TreasureFixture {};

TEST_F(TreasureQueriesTest, AnItemsGoldAddsBonusesThenMultipliesByEveryListingTreasure) {
    // A base other than 1 helps to tell the orders apart: (2 + 2) x 3 = 12, while multiplying
    // before the bonus would give 2 x 3 + 2 = 8.
    Record(Item::Slime).SpinGold = 2;
    auto& bonus = TreasureEffect<Treasure_SpinEvent_Item_Add_SpinGold>(Treasure::Xenaris);
    bonus.Items = {Item::Slime}, bonus.PlusGold = 2;
    auto& unlisted = TreasureEffect<Treasure_SpinEvent_Item_Add_SpinGold>(Treasure::Bandits);
    // Large enough to stand out at once if it reached an item that is not in its list.
    unlisted.Items = {Item::Key}, unlisted.PlusGold = 100;
    auto& twice = TreasureEffect<Treasure_SpinEvent_Item_Add_SpinGold_Multiple>(Treasure::Fairy_Shoes);
    twice.Items = {Item::Slime}, twice.Multiple = 2;
    auto& half_again = TreasureEffect<Treasure_SpinEvent_Item_Add_SpinGold_Multiple>(Treasure::Guard_Head);
    half_again.Items = {Item::Slime, Item::Coin}, half_again.Multiple = 1.5f;
    // A kind that was never given a rule: owning it changes no item's gold.
    auto& inert = TreasureEffect<Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove>(Treasure::Lucky_Coin);
    inert.Items = {Item::Slime, Item::Coin}, inert.PlusGold = 50;
    for (const Treasure t : {Treasure::Xenaris, Treasure::Bandits, Treasure::Fairy_Shoes,
                             Treasure::Guard_Head, Treasure::Lucky_Coin}) {
        OwnTreasure(t);
    }
    At(Item::Slime, 0, 0);
    At(Item::Coin, 1, 0);  // 1 gold x 1.5, truncated
    At(Item::Key, 2, 0);   // 1 gold and Bandits' 100
    ASSERT_TRUE(Spin());
    // Slime (2 + 2) x 2 x 1.5 = 12, Coin 1 x 1.5 = 1, Key 1 + 100.
    EXPECT_EQ(SlotAt(0, 0).Gold, 12);
    EXPECT_EQ(SlotAt(1, 0).Gold, 1);
    EXPECT_EQ(SlotAt(2, 0).Gold, 101);
    // 12 + 1 + 101: the credit is exactly the sum of the cells, so the treasures add no gold
    // outside them.
    EXPECT_EQ(Credited(), 114);
}

TEST_F(TreasureQueriesTest, TheLatestAcquiredChangeTreasureDecidesAnItemsChangeFactor) {
    const StageGameData& run = Data();
    // With no such treasure owned the factor is 1, which leaves a chance unchanged.
    EXPECT_EQ(TreasureRules::Item_Change_Upgrade_Percent(run, Item::Slime), 1.0f);
    auto& first = TreasureEffect<Treasure_SpinEvent_Item_Change_Upgrade_Percent>(Treasure::Xenaris);
    first.Items = {Item::Slime}, first.UpgradeMultiple = 2;
    auto& second = TreasureEffect<Treasure_SpinEvent_Item_Change_Upgrade_Percent>(Treasure::Bandits);
    second.Items = {Item::Slime}, second.UpgradeMultiple = 3;
    OwnTreasure(Treasure::Xenaris);
    OwnTreasure(Treasure::Bandits);
    // 3, not 2 x 3 = 6: the later treasure replaces the earlier one, where the gold multipliers
    // above would combine.
    EXPECT_EQ(TreasureRules::Item_Change_Upgrade_Percent(run, Item::Slime), 3.0f);
    EXPECT_EQ(TreasureRules::Item_Change_Upgrade_Percent(run, Item::Key), 1.0f);
}

TEST_F(TreasureQueriesTest, ASilencedItemIsNeverSelectedShowsNoCounterGroupsAndStillLeavesLastWords) {
    std::vector<EffectCall> calls;
    auto effect = std::make_shared<SpinEvent_Test>();
    // The effect would show its turn counter, so the empty TurnText below can only come from the
    // silencing.
    effect->showTurn = true;
    effect->log = &calls;
    Record(Item::Key).SpinEvent = effect;
    WatchLastWords(Item::Key);
    auto& silence = TreasureEffect<Treasure_SpinEvent_Item_No_SpinEvent>(Treasure::Xenaris);
    silence.Items = {Item::Key};
    OwnTreasure(Treasure::Xenaris);
    auto key = At(Item::Key, 1, 1);
    auto other = Own(Item::Key);
    // The second copy gets a turn of its own, which must not split the two into separate groups
    // while the effect is silenced.
    other->TurnIndex = 7;

    ASSERT_TRUE(Spin());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(SlotAt(1, 1).TurnText, "");
    EXPECT_TRUE(key->GetSameFlag(*other, Data()));  // different turns, one group
    Game().DestroyItem(key, true);
    // Only the spin effect is switched off: the last words still run on a grid destroy.
    EXPECT_EQ(LastWordsOf(Item::Key), 1);
}

}  // namespace
