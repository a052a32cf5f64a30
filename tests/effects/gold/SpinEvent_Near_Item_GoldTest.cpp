/*
 * Puts a source that gains gold for each listed neighbour on small fixed grids and checks its
 * payout, the effects it plays and the time it takes. The fixture gives the effect to the Wood_Box
 * record, and the grid tests then place items, spin once or twice and read the slots and the
 * silent player. The content test works without a run: it builds the effect by name through the
 * registry and fills it from JSON.
 */
#include "effects/gold/SpinEvent_Near_Item_Gold.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalogue/JsonFieldReader.h"
#include "effects/GameEffects.h"
#include "rulecore/EffectRegistry.h"
#include "tests/support/SpinFixture.h"

namespace {

class NearItemGoldTest : public SpinFixture {
protected:
    // Runs anew for every test, so each one starts with this setup: 2 gold per neighbouring Slime
    // or Key.
    NearItemGoldTest() {
        auto effect = std::make_shared<SpinEvent_Near_Item_Gold>();
        effect->SelfEffect = Effect::Heart;
        effect->TargetEffect = Effect::Blade;
        effect->NearItems = {Item::Slime, Item::Key};
        effect->AddGold = 2;
        Record(Item::Wood_Box).SpinEvent = effect;
    }

    using Played = SilentEffectPlayer::Played;
};

TEST_F(NearItemGoldTest, EveryListedNeighbourAddsGoldAndLightsUpWithTheSource) {
    At(Item::Wood_Box, 2, 1);
    At(Item::Slime, 1, 0);  // diagonal
    At(Item::Slime, 2, 2);  // the same item twice counts twice
    At(Item::Key, 3, 2);
    At(Item::Coin, 3, 1);  // not listed
    ASSERT_TRUE(Spin());
    // The box: 1 + 3 x 2; the other four pay 1 each.
    EXPECT_EQ(SlotAt(2, 1).Gold, 7);
    EXPECT_EQ(Data().GameMoney, 11);
    // One Heart and three Blades, so the source is not repeated for each match. The targets come
    // in order of their columns.
    const std::vector<Played>& played = Views().effects.played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].kind, Effect::Heart);
    EXPECT_EQ(std::make_pair(played[0].x, played[0].y), std::make_pair(2, 1));
    const std::pair<int32_t, int32_t> targets[] = {{1, 0}, {2, 2}, {3, 2}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i + 1].kind, Effect::Blade);
        EXPECT_EQ(std::make_pair(played[i + 1].x, played[i + 1].y), targets[i]);
    }
}

TEST_F(NearItemGoldTest, WithoutListedNeighboursNothingPlays) {
    At(Item::Wood_Box, 0, 0);
    At(Item::Coin, 1, 1);
    At(Item::Slime, 2, 0);  // not a neighbour
    ASSERT_TRUE(Spin());
    EXPECT_EQ(SlotAt(0, 0).Gold, 1);
    EXPECT_TRUE(Views().effects.played().empty());
}

TEST_F(NearItemGoldTest, OneSourceWaitsForItsLongestEffectOnce) {
    // All effects start together: the step lasts as long as the longest one, not their sum.
    const auto spinSeconds = [this](float self, float target) {
        // Durations are set before the spin, because the spin waits for the effects while it runs.
        Views().effects.SetDuration(Effect::Heart, self);
        Views().effects.SetDuration(Effect::Blade, target);
        At(Item::Wood_Box, 2, 1);
        At(Item::Slime, 1, 1);
        At(Item::Slime, 3, 1);
        const double start = run->Now();
        EXPECT_TRUE(Spin());
        // Drops the three items so that the second measurement does not start with six.
        Data().HaveItems.clear();
        return run->Now() - start;
    };
    const double instant = spinSeconds(0, 0);
    const double timed = spinSeconds(0.4f, 0.75f);
    // Adding the durations up would give 1.15 s and a beat per Slime 1.5 s, both far outside the
    // two frames allowed.
    EXPECT_NEAR(timed - instant, 0.75, 2.0 / 60);
}

TEST(NearItemGoldContentTest, RegisteredAndReadFromItsContentForm) {
    const EffectRegistry& registry = GameEffects();
    EXPECT_EQ(registry.FindFamily("SpinEvent_Near_Item_Gold"), EffectFamily::ItemSpin);
    const Json json = Json::parse(R"({"SelfEffect": "Heart", "NearItems": ["Slime", "Key"],
                                      "TargetEffect": "Blade", "AddGold": 2})");
    std::vector<ContentError> errors;
    JsonFieldReader reader(json, {"items.json", "Wood_Box", "SpinEvent."}, registry, errors);
    const std::shared_ptr<EffectObject> created = registry.Create("SpinEvent_Near_Item_Gold");
    created->VisitFields(reader);
    reader.ReportUnknownFields();
    EXPECT_TRUE(errors.empty());
    // Casting to a reference throws if the registry built another class, so the test fails here
    // instead of reading wrong fields.
    const auto& effect = dynamic_cast<const SpinEvent_Near_Item_Gold&>(*created);
    EXPECT_EQ(effect.SelfEffect, Effect::Heart);
    EXPECT_EQ(effect.NearItems, (std::vector<Item>{Item::Slime, Item::Key}));
    EXPECT_EQ(effect.TargetEffect, Effect::Blade);
    EXPECT_EQ(effect.AddGold, 2);
    EXPECT_EQ(effect.GetSpinEvent(), SpinEvent::Near_Item_Gold);
    EXPECT_FALSE(effect.GetShowTurnFlag() || effect.GetShowStackFlag() || effect.GetShowEternalFlag());
}

}  // namespace
