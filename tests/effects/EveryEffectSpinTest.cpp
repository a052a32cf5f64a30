// Every item effect of the game on the grid together: gold, last words, adding, removal,
// exchange, stacking, turns, chances and changes. Each family reaches into the others (removals
// consume items with last words, exchanges and stacks add items that later phases act on, changes
// replace items that counted stacks), and the spin must still run all its phases to the end,
// collect exactly the gold it shows and leave the grid and the owned items consistent. Under the
// sanitizers this is where a dangling slot or instance would show.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/addremove/SpinEvent_AddItem.h"
#include "effects/addremove/SpinEvent_AddItem_Turn_RemoveSelf.h"
#include "effects/addremove/SpinEvent_Add_Percent_Item.h"
#include "effects/addremove/SpinEvent_RemoveSelf_NearItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_Add_Eternal_Gold.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_And_PlusGold.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column.h"
#include "effects/addremove/SpinEvent_Remove_NearItem_Turn_PlusItem.h"
#include "effects/destroy/DestroyEvent_Add_Gold.h"
#include "effects/destroy/DestroyEvent_Add_Gold_Per_Spin.h"
#include "effects/destroy/DestroyEvent_Add_Item.h"
#include "effects/destroy/DestroyEvent_Add_Random_Item.h"
#include "effects/destroy/DestroyEvent_Add_Random_Relic.h"
#include "effects/destroy/DestroyEvent_Add_Relic.h"
#include "effects/destroy/DestroyEvent_Near_Slot_Gold_Multiple.h"
#include "effects/destroy/DestroyEvent_Next_Add_Must_Rare.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_PlusItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Plus_Specific_Item.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Random_Item.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusGold.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_Stack_PlusItem.h"
#include "effects/exchangestack/SpinEvent_Remove_NeraItem_Stack_PlusTreasure.h"
#include "effects/gold/SpinEvent_Add_Percent_Gold.h"
#include "effects/gold/SpinEvent_Add_RarePercent.h"
#include "effects/gold/SpinEvent_Inven_Item_Plus_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Near_Slot_Near_Gold_Multiple.h"
#include "effects/gold/SpinEvent_Row_Item_Gold.h"
#include "effects/gold/SpinEvent_Turn_PlusGold.h"
#include "effects/turnchange/SpinEvent_Change_Percent_Item.h"
#include "effects/turnchange/SpinEvent_Change_Percent_Near_Item.h"
#include "effects/turnchange/SpinEvent_No_Near_Empty_Slot_RemoveSelf.h"
#include "effects/turnchange/SpinEvent_Turn_ChangeItem.h"
#include "effects/turnchange/SpinEvent_Turn_RemoveSelf.h"
#include "run/StageItemData.h"
#include "tests/support/SpinFixture.h"

namespace {

// Groups the effects so that Grid can put one of every group on each board. A new family must also
// be named in Grid's loop and have at least one effect, because the pick there takes the round
// modulo the family's size.
enum class Family { Gold, Adding, Removal, Exchange, Stacking, TurnChange };

// The items of the test catalogue that carry the effects: one per spin effect class, one per
// destroy effect class (on items that have no spin effect, so the removals have last words to
// run). Lists of the effects name these items, so every family acts on every other.
const std::vector<Item> kSpinItems = {
    Item::Coin,          Item::Adventurer,  Item::Slime,      Item::Key,        Item::Wood_Box,
    Item::Xenaris_Bless, Item::Meat,        Item::Beer,       Item::Wood,       Item::Wood_Spirit,
    Item::Fairy,         Item::Bless,       Item::Dragon_Egg, Item::Black_Rock, Item::Wood_Trap,
    Item::Phoenix,       Item::Butcher,     Item::Pig,        Item::Guard,      Item::Grave,
    Item::Maid,          Item::Convent,     Item::Herb,       Item::Half_Elf,   Item::Egg,
    Item::Apple,         Item::Lizard_Tail, Item::Prayer,     Item::Fish_Man,   Item::Dungeon,
    Item::Mermaid,
};
// The order matters twice. Entry i receives the i-th effect of EveryDestroyEffect, and
// EverySpinEffect reads the same list as fodder, so fodder[2], Fire_Fish, is the item whose last
// words add Coin and Slime. Moving an entry changes what the spin effects add.
const std::vector<Item> kLastWordsItems = {Item::Emerald_Turtle, Item::Alligator,  Item::Fire_Fish,
                                           Item::Bait,           Item::Magic_Rock, Item::Xenaris_Curse,
                                           Item::Great_Bless,    Item::Agnex_Curse};

// The pointer is shared with the item record, so every instance of an item uses the same effect
// object. What differs between instances, such as TurnIndex and Stack, sits in StageItemData.
struct EffectEntry {
    Family family;
    std::shared_ptr<const SpinEventBase> effect;
};

std::vector<Item> Both(const std::vector<Item>& a, const std::vector<Item>& b) {
    std::vector<Item> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

// One effect of every spin class, with lists over the test's items and every visual kind set
// (the headless player reports no durations, so the waits end at the next frame).
std::vector<EffectEntry> EverySpinEffect() {
    const std::vector<Item>& fodder = kLastWordsItems;
    // The 39 items that carry an effect. A starting grid holds nothing else, so an effect that
    // looks for `all` can match any neighbour until other items are added.
    const std::vector<Item> all = Both(kSpinItems, kLastWordsItems);
    // Some of the spin effect items too, so effects also consume and change each other.
    const std::vector<Item> some =
        Both(fodder, {Item::Coin, Item::Meat, Item::Pig, Item::Egg, Item::Mermaid});
    const Effect self = Effect::Heart;
    const Effect target = Effect::Blade;
    const Effect add = Effect::Shake;
    std::vector<EffectEntry> entries;
    // The order of the calls decides which item carries the effect: the constructor gives entry i
    // to kSpinItems[i], so the first goes to Coin and the 31st to Mermaid. A new effect needs its
    // item at the same position in kSpinItems, or every later effect moves to another item.
    const auto push = [&](Family family, auto effect) { entries.push_back({family, std::move(effect)}); };

    {
        auto e = std::make_shared<SpinEvent_Near_Item_Gold>();
        e->SelfEffect = self, e->TargetEffect = target, e->NearItems = all, e->AddGold = 2;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Near_Item_Near_Gold>();
        e->SelfEffect = self, e->TargetEffect = target, e->NearItems = all, e->PlusGold = 1;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Near_Item_Near_Gold_Multiple>();
        e->SelfEffect = self, e->TargetEffect = target, e->NearItems = all, e->GoldMultiple = 2;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Near_Slot_Near_Gold_Multiple>();
        e->SelfEffect = self, e->TargetEffect = target, e->RandomPercent = 50, e->GoldMultiple = 1.5f;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Row_Item_Gold>();
        e->SelfEffect = self, e->TargetEffect = target, e->Items = all, e->AddGold = 1;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Turn_PlusGold>();
        // Instances start a round with TurnIndex 0, 1 or 2, so a Turn of 2 lies at a different
        // distance from one round to the next.
        e->Turn = 2, e->AddGold = 3;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Add_Percent_Gold>();
        e->SelfEffect = self, e->Percent = 50, e->PlusGold = 4;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Inven_Item_Plus_Gold>();
        e->InvenItems = all, e->PlusGold = 1;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Add_RarePercent>();
        e->MultipleValue = 1.5f;
        push(Family::Gold, e);
    }
    {
        auto e = std::make_shared<SpinEvent_AddItem>();
        // Two items with last words surround Item::SpinItem, which is in neither item list and so
        // gets no effect from this fixture.
        e->SelfEffect = self, e->TargetEffect = target, e->AddItems = {fodder[0], Item::SpinItem, fodder[1]};
        push(Family::Adding, e);
    }
    {
        auto e = std::make_shared<SpinEvent_AddItem_Turn_RemoveSelf>();
        e->SelfEffect = self, e->TargetEffect = target, e->AddItems = {fodder[2]}, e->Remove_Turn = 2;
        push(Family::Adding, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Add_Percent_Item>();
        e->SelfEffect = self, e->TargetEffect = target, e->Percent = 60, e->AddItems = fodder,
        e->RandomFlag = true;
        push(Family::Adding, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem>();
        e->SelfEffect = self, e->TargetEffect = target, e->RemoveItems = some;
        push(Family::Removal, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Turn_PlusItem>();
        e->SelfEffect = self, e->TargetEffect = target, e->AddEffect = add, e->RemoveItems = some;
        e->Turn = 2, e->AddItems = {fodder[3], Item::RemoveItem};
        push(Family::Removal, e);
    }
    {
        auto e = std::make_shared<SpinEvent_RemoveSelf_NearItem>();
        // Kept to two items on purpose of contrast with `all`: on a full starting grid `all` would
        // be matched by any neighbour, while this list leaves boards where no neighbour fits.
        e->SelfEffect = self, e->TargetEffect = target, e->NearItems = {Item::Coin, fodder[4]};
        push(Family::Removal, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_And_PlusGold>();
        e->SelfEffect = self, e->TargetEffect = target, e->RemoveItems = some, e->Gold = 5;
        push(Family::Removal, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Add_Eternal_Gold>();
        e->SelfEffect = self, e->TargetEffect = target, e->RemoveItems = some, e->AddGold = 2;
        push(Family::Removal, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_And_Plus_Gold_Multiple_Column>();
        e->SelfEffect = self, e->TargetEffect = target, e->GoldEffect = add, e->RemoveItems = some;
        e->GoldMultiple = 2;
        push(Family::Removal, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_And_PlusItem>();
        e->SelfEffect = self, e->TargetEffect = target, e->AddEffect = add, e->RemoveItems = some;
        // Pig is also in `some`, so an item this exchange adds can itself be removed by another
        // effect.
        e->PlusItems = {fodder[5], Item::Pig}, e->Remove_Self_Flag = true;
        e->Add_Random_Flag = true, e->AddRandomPercent = 70, e->Remove_Random_Flag = true,
        e->RemoveRandomPercent = 70;
        push(Family::Exchange, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_And_Plus_Specific_Item>();
        e->SelfEffect = self, e->TargetEffect = target;
        e->RemoveAndPlusItems = {
            {fodder[0], fodder[1]}, {fodder[6], Item::SpinItem}, {Item::Meat, fodder[7]}};
        push(Family::Exchange, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_And_Random_Item>();
        e->SelfEffect = self, e->RemoveEffect = target, e->AddEffect = add, e->RemoveItems = some,
        e->AddCount = 2;
        e->Add_ItemPercent = {{fodder[2], 1}, {fodder[3], 1}, {Item::Egg, 1}};
        push(Family::Exchange, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold>();
        // Instances start a round with Stack 0 or 1. A Stack of 2 lies above both, while the 1
        // used by the next three effects equals the start value of the odd rounds.
        e->SelfEffect = self, e->TargetEffect = target, e->RemoveItems = some, e->Stack = 2, e->AddGold = 3;
        push(Family::Stacking, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Stack_PlusGold>();
        e->SelfEffect = self, e->TargetEffect = target, e->NearItems = some, e->Stack = 1;
        // The payout is a range, so a spin has no fixed total to expect; ExpectConsistentSpin
        // compares the money gained with the gold shown instead.
        e->PlusGold = MinMaxClass(1, 6), e->Remove_Self_Flag = true;
        push(Family::Stacking, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Stack_PlusItem>();
        e->SelfEffect = self, e->TargetEffect = target, e->PlusEffect = add, e->NearItems = some,
        e->Stack = 1;
        e->PlusItems = {fodder[4], Item::Mermaid, fodder[5]}, e->Remove_Self_Flag = true;
        push(Family::Stacking, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NeraItem_Stack_PlusTreasure>();
        e->SelfEffect = self, e->TargetEffect = target, e->NearItems = some, e->Stack = 1;
        e->PlusTreasure = Treasure::Bandits;
        push(Family::Stacking, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold>();
        e->SelfEffect = self, e->TargetEffect = target, e->GoldEffect = add, e->NearRemoveItems = some;
        e->NearPlusGoldItems = all, e->Stack_Per_PlusGold = 2;
        push(Family::Stacking, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Turn_ChangeItem>();
        e->SelfEffect = self, e->Turn = 2, e->ChangeItem = fodder[6];
        push(Family::TurnChange, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Turn_RemoveSelf>();
        e->SelfEffect = self, e->Turn = 2;
        push(Family::TurnChange, e);
    }
    {
        auto e = std::make_shared<SpinEvent_No_Near_Empty_Slot_RemoveSelf>();
        // The grid starts full, so at first no neighbour slot is empty; a removal in the same spin
        // can open one.
        e->SelfEffect = self;
        push(Family::TurnChange, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Change_Percent_Item>();
        e->SelfEffect = self, e->Percent = 50, e->ChangeItem = Item::Slime;
        push(Family::TurnChange, e);
    }
    {
        auto e = std::make_shared<SpinEvent_Change_Percent_Near_Item>();
        e->SelfEffect = self, e->TargetEffect = target, e->AddEffect = add, e->Percent = 50;
        e->NearItems = all, e->ChangeItem = Item::RemoveItem;
        push(Family::TurnChange, e);
    }
    return entries;
}

// Builds one effect per destroy class. The position in the returned list is the position in
// kLastWordsItems, so gold goes to Emerald_Turtle and mustRare to Agnex_Curse. Reordering the
// return list would also change which last words the fodder items run.
std::vector<std::shared_ptr<const DestroyEventBase>> EveryDestroyEffect() {
    auto gold = std::make_shared<DestroyEvent_Add_Gold>();
    gold->Gold = MinMaxClass(1, 4);
    auto perSpin = std::make_shared<DestroyEvent_Add_Gold_Per_Spin>();
    perSpin->Gold_Per_Spin = 2;
    auto item = std::make_shared<DestroyEvent_Add_Item>();
    // These items and the two random ones below carry spin effects, so a removal brings new
    // effects into play. The fixture gives none of the four a destroy effect, so removing them
    // again starts no further last words.
    item->AddEffect = Effect::Shake, item->AddItems = {Item::Coin, Item::Slime};
    auto randomItem = std::make_shared<DestroyEvent_Add_Random_Item>();
    randomItem->AddEffect = Effect::Shake, randomItem->RandomItems = {Item::Key, Item::Wood_Box},
    randomItem->AddCount = 2;
    auto relic = std::make_shared<DestroyEvent_Add_Relic>();
    relic->AddTreasure = Treasure::Trader;
    auto randomRelic = std::make_shared<DestroyEvent_Add_Random_Relic>();
    randomRelic->Rare = ItemRare::Normal, randomRelic->Count = 1;
    auto multiple = std::make_shared<DestroyEvent_Near_Slot_Gold_Multiple>();
    multiple->TargetEffect = Effect::Blade, multiple->Multiple = 2;
    auto mustRare = std::make_shared<DestroyEvent_Next_Add_Must_Rare>();
    mustRare->rare = ItemRare::Epic, mustRare->Count = 1;
    return {gold, perSpin, item, randomItem, relic, randomRelic, multiple, mustRare};
}

// Puts the effects on the item records and holds the grid builder and the checks that both tests
// use. GoogleTest builds a new fixture for each test, so the effect objects are created afresh
// every time.
class EveryEffectSpinTest : public SpinFixture {
protected:
    EveryEffectSpinTest() : spinEffects(EverySpinEffect()), destroyEffects(EveryDestroyEffect()) {
        // Pairs by index, so kSpinItems must have at least as many entries as there are effects.
        // The first test asserts that the counts are equal, which also catches an item left
        // without an effect.
        for (size_t i = 0; i < spinEffects.size(); ++i)
            Record(kSpinItems[i]).SpinEvent = spinEffects[i].effect;
        for (size_t i = 0; i < destroyEffects.size(); ++i)
            Record(kLastWordsItems[i]).DestroyEvent = destroyEffects[i];
    }

    // A full grid for round `round`: one item of every family, then more effect items and items
    // with last words, each round shifted so that over the rounds every class stands on the grid.
    std::vector<Item> Grid(size_t round) const {
        std::vector<Item> cells;
        for (const Family family : {Family::Gold, Family::Adding, Family::Removal, Family::Exchange,
                                    Family::Stacking, Family::TurnChange}) {
            std::vector<size_t> members;
            for (size_t i = 0; i < spinEffects.size(); ++i) {
                if (spinEffects[i].family == family) members.push_back(i);
            }
            // The modulo walks through each family at its own pace. In round 7 the three adding
            // effects, entries 9 to 11, give 7 % 3 = 1, so entry 10, Fairy, is picked. Gold has
            // nine members, so eight rounds never reach its last one here; the window below does.
            cells.push_back(kSpinItems[members[round % members.size()]]);
        }
        // A window of six that moves on by six each round and wraps at 31. Round 1 covers entries
        // 6 to 11, and round 5 covers entry 30 and then 0 to 4, so six rounds are enough to show
        // every spin item. An item may stand on the grid twice, as Coin does in round 0.
        for (size_t k = 0; k < 6; ++k) cells.push_back(kSpinItems[(round * 6 + k) % kSpinItems.size()]);
        // All eight items with last words are on every grid; the round only shifts their cells. In
        // round 3 they run from Bait round to Fire_Fish. The total is 6 + 6 + 8 = 20 cells.
        for (size_t k = 0; k < 8; ++k) cells.push_back(kLastWordsItems[(round + k) % kLastWordsItems.size()]);
        return cells;
    }

    // What must hold after any spin: it ran to its end, paid exactly the gold it showed, and the
    // grid shows only owned instances, each on one slot.
    void ExpectConsistentSpin(int32_t moneyBefore, int32_t spinsBefore, size_t popupsBefore) {
        // The counts from before the spin come from the caller, because popups and money keep
        // adding up over the spins of a test.
        EXPECT_EQ(Data().SpinCount, spinsBefore + 1);
        EXPECT_EQ(Views().popups.opened().size(), popupsBefore + 1);
        int64_t shown = 0;
        for (const UpGoldClass& entry : LastGoldList()) shown += entry.Gold;
        // Money is compared as a difference, so gold paid without being shown fails just as gold
        // shown without being paid does.
        EXPECT_EQ(Data().GameMoney - moneyBefore, shown);
        std::set<const StageItemData*> seen;
        for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
            for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
                const std::shared_ptr<StageItemData>& data = SlotAt(x, y).StageItem;
                // Removals can leave slots empty, so a gap is no error.
                if (!data) continue;
                // The set holds addresses, not item kinds: two Coins on the grid are fine, but one
                // instance on two slots makes the insert report false.
                EXPECT_TRUE(seen.insert(data.get()).second)
                    << "on two slots, the second at " << x << "," << y;
                EXPECT_NE(std::find(Data().HaveItems.begin(), Data().HaveItems.end(), data),
                          Data().HaveItems.end())
                    << "not owned, at " << x << "," << y;
            }
        }
        std::set<const StageItemData*> owned;
        // Ownership must be unique too. An instance listed twice in HaveItems would pass the slot
        // checks above as long as it is shown once.
        for (const auto& data : Data().HaveItems) EXPECT_TRUE(owned.insert(data.get()).second);
    }

    std::vector<EffectEntry> spinEffects;
    std::vector<std::shared_ptr<const DestroyEventBase>> destroyEffects;
};

TEST_F(EveryEffectSpinTest, FullGridsOfEveryFamilyRunEveryPhaseToTheEnd) {
    ASSERT_EQ(spinEffects.size(), kSpinItems.size());
    // The sets collect the kinds reported by the items laid out before each spin, not those added
    // during it. The final size checks therefore need each class to stand on a starting grid and
    // to report a kind of its own.
    std::set<SpinEvent> spinKindsShown;
    std::set<DestroyEvent> destroyKindsShown;
    constexpr size_t kRounds = 8;
    for (size_t round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Seeds run from 100 to 107, one per round, so a failing round can be repeated with the
        // same random sequence. The object has to stay a named local to live until the round ends.
        auto random = ScopedRandomSources::Seeded(static_cast<uint32_t>(100 + round));
        // Drops what the previous round left, so that only the 20 items placed below are owned.
        // Treasures are not cleared and carry over to the next round.
        Data().HaveItems.clear();
        Data().SpinCount = 0;  // far from any tax turn
        const std::vector<Item> cells = Grid(round);
        ASSERT_EQ(cells.size(), 20u);
        for (size_t i = 0; i < cells.size(); ++i) {
            // Fills column by column: cell 7 goes to x = 1, y = 3, and the 20 cells span x 0 to 4
            // and y 0 to 3.
            auto data = At(cells[i], static_cast<int32_t>(i / 4), static_cast<int32_t>(i % 4));
            data->TurnIndex = static_cast<int32_t>(round % 3);  // some turn effects fire at once
            // With TurnIndex repeating every three rounds and Stack every two, the first six
            // rounds go through each pairing of the two; round 5, for example, starts with
            // TurnIndex 2 and Stack 1.
            data->Stack = static_cast<int32_t>(round % 2);
            const ItemData& record = Record(cells[i]);
            if (record.SpinEvent) spinKindsShown.insert(record.SpinEvent->GetSpinEvent());
            if (record.DestroyEvent) destroyKindsShown.insert(record.DestroyEvent->GetDestroyEvent());
        }
        const int32_t money = Data().GameMoney;
        const size_t popups = Views().popups.opened().size();
        // Stops the test if the spin is refused, since the checks after it would read the state of
        // an earlier spin.
        ASSERT_TRUE(Spin());
        ExpectConsistentSpin(money, 0, popups);
    }
    // Over the rounds every class stood on the grid at the start of some spin.
    EXPECT_EQ(spinKindsShown.size(), spinEffects.size());
    EXPECT_EQ(destroyKindsShown.size(), destroyEffects.size());
}

// Complements the test above: it sets no positions and no starting counters, but lets one
// collection evolve over 100 spins. The consistency check runs after every spin, so the trace
// names the first spin at which the state went wrong, not just the end result.
TEST_F(EveryEffectSpinTest, ACollectionOfEveryEffectSurvivesManySpinsOfTheReels) {
    // The reels place the owned items; what the effects add, remove and change carries on from
    // spin to spin, so later spins meet stacks, counts and kept gold of earlier ones.
    for (const Item item : Both(kSpinItems, kLastWordsItems)) Own(item);
    for (int32_t spin = 0; spin < 100; ++spin) {
        SCOPED_TRACE(testing::Message() << "spin " << spin);
        // Keep the collection from running dry: the removals eat faster than the adders add.
        if (Data().HaveItems.size() < 12) {
            // Tops up with the 31 spin items only, so a collection of 11 grows to 42. Items with
            // last words are not added here; they can return through the effects that name them as
            // fodder.
            for (const Item item : kSpinItems) Own(item);
        }
        // Reset before every spin, because 100 spins in a row would otherwise reach the counts at
        // which instalments fall due, such as 20 and 70. It is also why the check below gets 0 as
        // the count before the spin.
        Data().SpinCount = 0;
        const int32_t money = Data().GameMoney;
        const size_t popups = Views().popups.opened().size();
        ASSERT_TRUE(Spin());
        ExpectConsistentSpin(money, 0, popups);
    }
}

}  // namespace
