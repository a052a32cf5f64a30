#include <gtest/gtest.h>

#include "catalogue/ContentLoader.h"
#include "effects/GameEffects.h"
#include "tools/SimulationPolicy.h"

namespace {

const OfferValues& ShippedValues() {
    static const std::shared_ptr<GameContent> content = [] {
        ContentLoadResult loaded = ContentLoader::Load(ContentLoader::DefaultFolder(), GameEffects());
        EXPECT_TRUE(loaded.errors.empty());
        return std::move(loaded.content);
    }();
    static const OfferValues values(*content);
    return values;
}

// A run at its fourth treasure offer on Hard, owning `owned` (and `filler` Coins beside them).
RunView Owning(std::map<Item, int32_t> owned, int32_t filler = 0) {
    RunView run;
    run.owned = std::move(owned);
    if (filler > 0) run.owned[Item::Coin] += filler;
    for (const auto& [item, copies] : run.owned) run.ownedCount += copies;
    run.spins = 40;
    run.spinsLeft = 56;
    run.instalmentsLeft = 6;
    return run;
}

}  // namespace

// The greedy player takes the treasure that helps the run it is playing: one that names nothing
// the run owns, or pays for what the run never does, is worth less than one that works with
// what it owns and does.
TEST(OfferValues, ATreasureIsWorthWhatItAddsToThisRun) {
    RunView destroying = Owning({{Item::Key, 4}, {Item::Wood_Box, 4}}, 10);
    destroying.removed = {{Item::Wood_Box, 30}, {Item::Key, 20}};
    const RunView quiet = Owning({{Item::Key, 4}, {Item::Wood_Box, 4}}, 10);
    RunView redrawing = Owning({}, 12);
    redrawing.removed = {{Item::SpinItem, 12}};
    RunView cursed = Owning({{Item::Xenaris_Curse, 3}, {Item::Apple, 6}, {Item::Herb, 6}}, 5);
    RunView knighting = Owning({{Item::Knight, 2}}, 14);
    knighting.added = {{Item::Knight, 8}};

    const struct {
        const char* why;
        Treasure better;
        RunView forBetter;
        Treasure worse;
        RunView forWorse;
    } cases[] = {
        {"doubling the run's dragons beats naming nothing it owns", Treasure::Dragon_Trainer,
         Owning({{Item::Dragon, 3}}, 12), Treasure::Castle, Owning({{Item::Dragon, 3}}, 12)},
        {"the more listed copies owned, the more it adds", Treasure::Castle, Owning({{Item::Knight, 5}}, 10),
         Treasure::Castle, Owning({{Item::Knight, 1}}, 14)},
        {"beyond the grid's 20 slots a listed copy shows in only part of the spins", Treasure::Guard_Head,
         Owning({{Item::Guard, 4}}, 16), Treasure::Guard_Head, Owning({{Item::Guard, 4}}, 36)},
        {"gold for destroyed boxes is worth what this run destroys", Treasure::Antique_Collector, destroying,
         Treasure::Antique_Collector, quiet},
        {"the loss counter grows with the run's losses", Treasure::Trahs_Collection_Box, destroying,
         Treasure::Trahs_Collection_Box, quiet},
        {"a redraw reward is worth something to a run that redraws", Treasure::Trader, redrawing,
         Treasure::Trader, Owning({}, 12)},
        {"a run that keeps adding listed items will own more of them", Treasure::Castle, knighting,
         Treasure::Castle, Owning({{Item::Knight, 2}}, 14)},
        {"silencing curses that eat the run's food beats silencing nothing", Treasure::Lucky_Charm, cursed,
         Treasure::Lucky_Charm, Owning({{Item::Apple, 6}, {Item::Herb, 6}}, 8)},
    };
    const OfferValues& values = ShippedValues();
    for (const auto& c : cases) {
        EXPECT_GT(values.TreasureValue(c.better, c.forBetter), values.TreasureValue(c.worse, c.forWorse))
            << c.why;
    }
    // Naming nothing owned is worth nothing, whatever the rarity.
    EXPECT_EQ(values.TreasureValue(Treasure::Castle, Owning({{Item::Dragon, 3}}, 12)), 0.0);
    EXPECT_GT(values.TreasureValue(Treasure::Dragon_Trainer, Owning({{Item::Dragon, 3}}, 12)), 0.0);
}

// A treasure that takes something away from the run as it stands is valued below nothing, so the
// player leaves it rather than take it.
TEST(OfferValues, ATreasureThatOnlyCostsIsValuedBelowNothing) {
    const OfferValues& values = ShippedValues();
    EXPECT_LT(values.TreasureValue(Treasure::Rich_MagicBook, Owning({}, 12)), 0.0)
        << "better rarities only while a listed item is shown; none shown blocks them";
    EXPECT_LT(values.TreasureValue(Treasure::Question_Box, Owning({{Item::Dragon, 4}}, 12)),
              values.TreasureValue(Treasure::Question_Box, Owning({}, 1)))
        << "two boxes instead of three cost a richer collection more";
}

// What an owned treasure does for an item is part of the item's worth: once the run owns a
// treasure that pays its knights, a knight is the better pick.
TEST(OfferValues, AnOwnedTreasureThatNamesAnItemMakesItWorthMore) {
    const OfferValues& values = ShippedValues();
    const RunView plain = Owning({{Item::Knight, 2}}, 10);
    for (const Treasure treasure : {Treasure::Castle, Treasure::Maid_Chief}) {
        RunView owning = plain;
        owning.treasures = {treasure};
        const Item named = treasure == Treasure::Castle ? Item::Knight : Item::Maid;
        EXPECT_GT(values.ItemValue(named, owning), values.ItemValue(named, plain)) << EnumName(treasure);
        EXPECT_EQ(values.ItemValue(Item::Coin, owning), values.ItemValue(Item::Coin, plain))
            << EnumName(treasure) << " names no coin";
    }
}
