// The items' last words: what each destroy effect leaves on the slot, in the run and in the next
// offer when an effect destroys the item on the grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ItemData.h"
#include "catalogue/JsonFieldReader.h"
#include "catalogue/JsonFieldWriter.h"
#include "effects/GameEffects.h"
#include "effects/destroy/DestroyEvent_Add_Gold.h"
#include "effects/destroy/DestroyEvent_Add_Gold_Per_Spin.h"
#include "effects/destroy/DestroyEvent_Add_Item.h"
#include "effects/destroy/DestroyEvent_Add_Random_Item.h"
#include "effects/destroy/DestroyEvent_Add_Random_Relic.h"
#include "effects/destroy/DestroyEvent_Add_Relic.h"
#include "effects/destroy/DestroyEvent_Near_Slot_Gold_Multiple.h"
#include "effects/destroy/DestroyEvent_Next_Add_Must_Rare.h"
#include "effects/gold/SpinEvent_Near_Item_Near_Gold_Multiple.h"
#include "rulecore/EffectRegistry.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "tests/support/SpinFixture.h"
#include "tests/support/TestSpinEvents.h"

namespace {

using Cell = std::pair<int32_t, int32_t>;
using Kind = HeadlessRunPopups::Kind;

// Each test hangs one destroy effect on the Slime's record, destroys a Slime and reads what is
// left on the slot, in the run data and in the recorded views. The destroy takes one of two paths:
// a direct DestroyItem call on an item put down with ShowNow, or a Wood_Box that makes the same
// call inside a full Spin(), for results that depend on the collection, the fly-up or the offer
// that follows. Effects belong to the record and not to the instance, so the effect must be in
// place before the destroy, and a later one replaces it.
class DestroyEffectsTest : public SpinFixture {
protected:
    // Outside a spin, every visible slot knows its coordinate, as after the reels stopped.
    DestroyEffectsTest() { Stop(); }

    // Every test's destroyed item is a Slime.
    template <typename T>
    std::shared_ptr<T> GiveSlime() {
        // The record and the caller share this one object, so fields set on the returned pointer
        // after the call still reach the destroy.
        auto effect = std::make_shared<T>();
        Record(Item::Slime).DestroyEvent = effect;
        return effect;
    }

    // A Wood_Box at (x, y) that destroys `victim` late in the spin, after every gold effect.
    void KillerAt(int32_t x, int32_t y, std::shared_ptr<StageItemData> victim) {
        // The event kind passed here sets when the action runs in the spin. An earlier kind would
        // remove the victim before multipliers had reached it.
        auto killer = std::make_shared<SpinEvent_Test>(SpinEvent::Turn_RemoveSelf);
        // The lambda copies the shared_ptr, so the victim stays alive for as long as this effect
        // does, even once the run has dropped it.
        killer->action = [this, victim](const SpinEventCall&) { Game().DestroyItem(victim, true); };
        // The effect sits on the shared Wood_Box record, so a second KillerAt in the same test
        // would redirect the first box as well.
        Record(Item::Wood_Box).SpinEvent = killer;
        At(Item::Wood_Box, x, y);
    }

    // Keeps the order of HaveItems and any duplicates, so a comparison checks the order in which
    // items arrived as well as which ones did.
    std::vector<Item> OwnedItems() {
        std::vector<Item> items;
        for (const auto& owned : Data().HaveItems) items.push_back(owned->item);
        return items;
    }

    int32_t Count(ExperienceAct act) { return Data().ExperienceCount[act]; }
};

// ---- Gold on the slot -------------------------------------------------------------------------

TEST_F(DestroyEffectsTest, GoldIsAddedToTheSlotTimesTheItemsMultiplierTruncatedTowardZero) {
    // Equal ends, as in addGold(3, 3), fix the amount; the rows that use them script no roll.
    const auto addGold = [](float min, float max) {
        auto effect = std::make_shared<DestroyEvent_Add_Gold>();
        effect->Gold = MinMaxClass(min, max);
        return effect;
    };
    const auto perSpin = [](int32_t gold) {
        auto effect = std::make_shared<DestroyEvent_Add_Gold_Per_Spin>();
        effect->Gold_Per_Spin = gold;
        return effect;
    };
    // One row per rounding or scaling rule. Both the range ends and the product lose their
    // fraction: 5.2 gives a top of 5, then 5 x 1.5 = 7.5 leaves 7. Per spin, 3 x 5 turns x 0.5 =
    // 7.5 also leaves 7. Truncation differs from flooring only below zero, where -3 x 1.5 = -4.5
    // must become -4 and not -5.
    const struct {
        const char* name;
        std::shared_ptr<const DestroyEventBase> effect;
        float multiple;
        int32_t turnIndex;
        std::vector<float> rolls;
        int32_t gained;
    } cases[] = {
        {"a range of one", addGold(3, 3), 2.0f, 0, {}, 6},
        {"the range's top, 5 x 1.5", addGold(2.7f, 5.2f), 1.5f, 0, {1.0f}, 7},
        {"the range's bottom is its minimum truncated", addGold(2.7f, 5.2f), 1.0f, 0, {0.0f}, 2},
        {"a loss of 4.5 is a loss of 4", addGold(-3, -3), 1.5f, 0, {}, -4},
        {"per spin on the grid", perSpin(2), 1.0f, 5, {}, 10},
        {"per spin, 15 x 0.5", perSpin(3), 0.5f, 5, {}, 7},
        {"no spin on the grid yet", perSpin(2), 1.0f, 0, {}, 0},
    };
    // All rows share slot (1, 1). That works because each destroy empties it and each row sets the
    // slot's gold afresh before its own destroy.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record(Item::Slime).DestroyEvent = c.effect;
        const auto slime = ShowNow(Item::Slime, 1, 1);
        // Multiplier and turn count are state of this one instance, so they are set after it is
        // shown and leave the record alone.
        slime->Multiple = c.multiple;
        slime->TurnIndex = c.turnIndex;
        SlotAt(1, 1).Gold = 4;  // gold an effect left earlier stays
        // The script needs a name: an unnamed temporary would end at the semicolon, before
        // DestroyItem draws from it.
        auto script = ScopedRandomSources::Scripted(c.rolls);
        Game().DestroyItem(slime, true);
        EXPECT_TRUE(SlotAt(1, 1).GetEmptyFlag());
        // Compared with the 4 already there, so an effect that overwrote the slot's gold would
        // fail. The loss row ends at 4 - 4 = 0.
        EXPECT_EQ(SlotAt(1, 1).Gold, 4 + c.gained);
    }
}

// The Key at (0, 1) touches the Slime and doubles it during the gold effects. The box at (4, 3) is
// out of the Key's reach and destroys the Slime afterwards, so the multiplier is already on the
// item when its 3 gold is worked out: 3 x 2 = 6.
TEST_F(DestroyEffectsTest, AnItemDoubledEarlierInTheSpinLeavesDoubleAndIsPaidAtTheCollection) {
    GiveSlime<DestroyEvent_Add_Gold>()->Gold = MinMaxClass(3, 3);
    auto doubler = std::make_shared<SpinEvent_Near_Item_Near_Gold_Multiple>();
    doubler->NearItems = {Item::Slime};
    doubler->GoldMultiple = 2;
    Record(Item::Key).SpinEvent = doubler;
    At(Item::Key, 0, 1);
    KillerAt(4, 3, At(Item::Slime, 1, 1));
    ASSERT_TRUE(Spin());
    EXPECT_TRUE(SlotAt(1, 1).GetEmptyFlag());
    // Exactly 6 also shows that the destroyed Slime adds no pay of its own to the slot.
    EXPECT_EQ(SlotAt(1, 1).Gold, 6);
    EXPECT_EQ(Data().GameMoney, 8);  // 6 left behind, 1 for the key, 1 for the box
}

TEST_F(DestroyEffectsTest, GoldPerSpinShowsItsCountWhileTheItemLives) {
    GiveSlime<DestroyEvent_Add_Gold_Per_Spin>()->Gold_Per_Spin = 2;
    const auto slime = ShowNow(Item::Slime, 2, 2);
    // Each Stop() adds one turn to an item on the grid. The Stop() in the fixture's constructor
    // ran before this Slime was placed and does not count, so five calls give "5" and 5 x 2 = 10
    // gold.
    for (int spin = 0; spin < 5; ++spin) Stop();
    EXPECT_EQ(SlotAt(2, 2).TurnText, "5");
    Game().DestroyItem(slime, true);
    EXPECT_EQ(SlotAt(2, 2).Gold, 10);
    // The counter text must go with the item, or the empty slot would keep showing a stale 5.
    EXPECT_EQ(SlotAt(2, 2).TurnText, "");
}

// ---- Items left behind --------------------------------------------------------------------

TEST_F(DestroyEffectsTest, ItemsLeftBehindLandOnEmptySlotsWithTheirEffect) {
    const auto effect = GiveSlime<DestroyEvent_Add_Item>();
    effect->AddEffect = Effect::Shake;
    effect->AddItems = {Item::Coin, Item::Key};
    Game().DestroyItem(ShowNow(Item::Slime, 1, 1), true);
    // The new items are owned in the order of AddItems, and the Slime itself is no longer among
    // them.
    EXPECT_EQ(OwnedItems(), (std::vector<Item>{Item::Coin, Item::Key}));
    EXPECT_EQ(Count(ExperienceAct::Item_Add), 2);
    const auto& played = Views().effects.played();
    ASSERT_EQ(played.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // No draws are scripted, so the landing slots are random. The test looks up where each
        // item went and matches it to the effect of the same index, which ties the play order to
        // the order of ownership.
        const Slot* landed = Machine().FindSlotByStageItemData(*Data().HaveItems[i]);
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(played[i].kind, Effect::Shake);
        EXPECT_EQ(Cell(played[i].x, played[i].y), Cell(landed->Show_X, landed->Show_Y));
    }
}

// The destroy has to free the only empty slot, so two items compete for one place. The first
// listed wins it and the second must still be owned.
TEST_F(DestroyEffectsTest, OnAFullGridTheItemLeftBehindFliesInFromTheDestroyedSlot) {
    const auto effect = GiveSlime<DestroyEvent_Add_Item>();
    effect->AddEffect = Effect::Shake;
    effect->AddItems = {Item::Coin, Item::Key};
    KillerAt(0, 0, At(Item::Slime, 4, 3));
    // Fills every cell but the two reserved ones. The grid has 5 x 4 = 20 cells, which leaves 18
    // for pigs.
    for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
        for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
            if (Cell(x, y) != Cell(0, 0) && Cell(x, y) != Cell(4, 3)) At(Item::Pig, x, y);
        }
    }
    ASSERT_TRUE(Spin());
    // The coin takes the only free slot, the one the slime left; the key has no place.
    ASSERT_FALSE(SlotAt(4, 3).GetEmptyFlag());
    EXPECT_EQ(SlotAt(4, 3).StageItem->item, Item::Coin);
    // The Key was added last, so back() finds it, and the null slot shows that it is owned without
    // being on the grid.
    EXPECT_EQ(Data().HaveItems.back()->item, Item::Key);
    EXPECT_EQ(Machine().FindSlotByStageItemData(*Data().HaveItems.back()), nullptr);
    // Only the item without a slot flies: a list of two would mean that the Coin was sent up as
    // well.
    ASSERT_EQ(Views().items.lists().back().size(), 1u);
    const UpItemClass& flying = Views().items.lists().back()[0];
    EXPECT_EQ(flying.item, Item::Key);
    // The flight starts from the Slime's old slot even though the Coin already occupies it.
    EXPECT_EQ(flying.StartPos, Machine().SlotPosition(SlotAt(4, 3)));
    // New items pay from the next spin on: 18 pigs and the box.
    EXPECT_EQ(Data().GameMoney, 19);
}

TEST_F(DestroyEffectsTest, RandomItemsAreDrawnRarityFirstAndPlacedOneByOne) {
    const auto effect = GiveSlime<DestroyEvent_Add_Random_Item>();
    effect->RandomItems = {Item::Coin, Item::Great_Bless, Item::Pig};  // Normal, Rare, Normal
    effect->AddCount = 2;
    // Placed before the script is installed, so the scripted numbers serve the destroy alone.
    const auto slime = ShowNow(Item::Slime, 1, 1);
    // Per item: the rarity over the weights present (Normal 70, Rare 25), the item of that
    // rarity, the empty slot it lands on.
    auto script = ScopedRandomSources::Scripted({0.0f, 0.99f, 0.0f, 1.0f, 0.0f, 0.0f});
    // First item: 0.0 picks Normal, 0.99 the last of Coin and Pig, 0.0 the first empty slot.
    // Second item: 1.0 picks Rare, the upper end of the 95 total weight, and Great_Bless is the
    // only Rare one listed. A draw made in another order would shift every later number.
    Game().DestroyItem(slime, true);
    EXPECT_EQ(OwnedItems(), (std::vector<Item>{Item::Pig, Item::Great_Bless}));
}

TEST_F(DestroyEffectsTest, AnEmptyRandomListLeavesNothing) {
    // AddCount asks for two items while RandomItems stays empty, so the effect must cope with
    // having nothing to choose from.
    GiveSlime<DestroyEvent_Add_Random_Item>()->AddCount = 2;
    Game().DestroyItem(ShowNow(Item::Slime, 1, 1), true);
    EXPECT_TRUE(Data().HaveItems.empty());
    EXPECT_TRUE(Machine().GetShowSlots().empty());
}

// ---- Treasures left behind ----------------------------------------------------------------

TEST_F(DestroyEffectsTest, ATreasureLeftBehindIsOwnedOnce) {
    GiveSlime<DestroyEvent_Add_Relic>()->AddTreasure = Treasure::Bandits;
    Game().DestroyItem(ShowNow(Item::Slime, 0, 0), true);
    // The second Slime shares the record's effect and offers Bandits again. An owned treasure is
    // neither added twice nor counted twice.
    Game().DestroyItem(ShowNow(Item::Slime, 1, 0), true);
    ASSERT_EQ(Data().HaveTreasures.size(), 1u);
    EXPECT_EQ(Data().HaveTreasures[0]->treasure, Treasure::Bandits);
    EXPECT_EQ(Count(ExperienceAct::Treasure_Add), 1);
    // Left unset, the effect names no treasure and leaves none.
    GiveSlime<DestroyEvent_Add_Relic>();
    Game().DestroyItem(ShowNow(Item::Slime, 2, 0), true);
    // Still the one treasure from before: the fresh effect's default names none.
    EXPECT_EQ(Data().HaveTreasures.size(), 1u);
}

// The draws are left random, so the test checks what must hold for any outcome: two different
// treasures, neither of them Rich, both Epic.
TEST_F(DestroyEffectsTest, RandomTreasuresAreDifferentUnownedOnesOfTheRarity) {
    const auto effect = GiveSlime<DestroyEvent_Add_Random_Relic>();
    effect->Rare = ItemRare::Epic;
    effect->Count = 2;
    Game().AddTresaure(Treasure::Rich, false);  // an Epic one already owned
    Game().DestroyItem(ShowNow(Item::Slime, 1, 1), true);
    // Stops the test here if an item is missing, since the next lines index entries 1 and 2. Entry
    // 0 is Rich.
    ASSERT_EQ(Data().HaveTreasures.size(), 3u);
    const Treasure first = Data().HaveTreasures[1]->treasure;
    const Treasure second = Data().HaveTreasures[2]->treasure;
    EXPECT_NE(first, second);
    for (const Treasure treasure : {first, second}) {
        EXPECT_NE(treasure, Treasure::Rich);
        EXPECT_EQ(content.Get().Treasures.GetTreasureData(treasure).Rare, ItemRare::Epic);
    }
    // Three treasures are owned but only two counted: Rich, added directly with false, does not
    // raise the counter.
    EXPECT_EQ(Count(ExperienceAct::Treasure_Add), 2);
}

// ---- The next offer and the neighbours ----------------------------------------------------

TEST_F(DestroyEffectsTest, GuaranteedRaritiesLeadTheOfferAfterTheSpin) {
    const auto effect = GiveSlime<DestroyEvent_Next_Add_Must_Rare>();
    effect->rare = ItemRare::Unique;
    effect->Count = 2;
    // The destroy runs inside a full spin because the guarantee is read from the offer that
    // follows it.
    KillerAt(0, 0, At(Item::Slime, 1, 0));
    ASSERT_TRUE(Spin());
    const auto& offer = Views().popups.opened().back();
    ASSERT_EQ(offer.kind, Kind::SelectItem);
    // The offer may hold more than two boxes. Only the first two are bound to Unique, so the rest
    // are not checked.
    ASSERT_GE(offer.items.size(), 2u);
    for (size_t box = 0; box < 2; ++box) {
        EXPECT_EQ(content.Get().Items.GetItemData(offer.items[box]).Rare, ItemRare::Unique) << "box " << box;
    }
}

// The three items around (1, 1) each pay 1 x 3 = 3, diagonal ones included. The box at (4, 3) is
// no neighbour and keeps its plain 1, which shows that the multiplier stays local.
TEST_F(DestroyEffectsTest, TheNeighboursOfTheDestroyedSlotPayMultiplied) {
    const auto effect = GiveSlime<DestroyEvent_Near_Slot_Gold_Multiple>();
    effect->TargetEffect = Effect::Blade;
    effect->Multiple = 3;
    At(Item::Coin, 0, 0);
    At(Item::Pig, 2, 0);
    At(Item::Key, 2, 2);
    KillerAt(4, 3, At(Item::Slime, 1, 1));  // (1, 0) and the other neighbours stay empty
    ASSERT_TRUE(Spin());
    EXPECT_EQ(SlotAt(0, 0).Gold, 3);
    EXPECT_EQ(SlotAt(2, 0).Gold, 3);
    EXPECT_EQ(SlotAt(2, 2).Gold, 3);
    EXPECT_EQ(SlotAt(4, 3).Gold, 1);
    const auto& played = Views().effects.played();
    const std::vector<Cell> expected{{0, 0}, {2, 0}, {2, 2}};
    // Three effects for eight neighbouring slots: the empty ones play nothing.
    ASSERT_EQ(played.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(played[i].kind, Effect::Blade);
        EXPECT_EQ(Cell(played[i].x, played[i].y), expected[i]);
    }
}

// ---- Content form -----------------------------------------------------------------------------

// Each class as an author writes it inside an item record, every field set and in declaration
// order, and as a dump writes a new one.
struct DestroyContentCase {
    // The value that GetDestroyEvent() of the loaded effect must return.
    DestroyEvent kind;
    // Expected result of GetShowTurnFlag(), true in the table only for the class that pays per
    // spin.
    bool showsTurns;
    const char* authored;
    const char* defaults;
};

// Takes each class through loading inside an item record and dumping again, then dumps a newly
// created one. A field missing from the visit, misspelt or given another default shows up as a
// difference.
TEST(DestroyEffectsContentTest, EveryClassLoadsFromAnItemRecordAndDumpsTheSame) {
    const DestroyContentCase cases[] = {
        {DestroyEvent::Add_Gold, false,  //
         R"({"class": "DestroyEvent_Add_Gold", "Gold": {"min": 2.5, "max": 7}})",
         R"({"class": "DestroyEvent_Add_Gold", "Gold": {"min": 0, "max": 0}})"},
        {DestroyEvent::Add_Gold_Per_Spin, true,  //
         R"({"class": "DestroyEvent_Add_Gold_Per_Spin", "Gold_Per_Spin": 3})",
         R"({"class": "DestroyEvent_Add_Gold_Per_Spin", "Gold_Per_Spin": 0})"},
        {DestroyEvent::Add_Item, false,
         R"({"class": "DestroyEvent_Add_Item", "AddEffect": "Shake", "AddItems": ["Coin", "Pig"]})",
         R"({"class": "DestroyEvent_Add_Item", "AddEffect": "None", "AddItems": []})"},
        {DestroyEvent::Add_Relic, false,  //
         R"({"class": "DestroyEvent_Add_Relic", "AddTreasure": "Bandits"})",
         R"({"class": "DestroyEvent_Add_Relic", "AddTreasure": "Null"})"},
        {DestroyEvent::Add_Random_Relic, false,  //
         R"({"class": "DestroyEvent_Add_Random_Relic", "Rare": "Epic", "Count": 2})",
         R"({"class": "DestroyEvent_Add_Random_Relic", "Rare": "Normal", "Count": 0})"},
        {DestroyEvent::Add_Random_Item, false,
         R"({"class": "DestroyEvent_Add_Random_Item", "AddEffect": "Shake", "RandomItems": ["Coin"],
             "AddCount": 3})",
         R"({"class": "DestroyEvent_Add_Random_Item", "AddEffect": "None", "RandomItems": [], "AddCount": 1})"},
        {DestroyEvent::Next_Add_Must_Rare, false,  //
         R"({"class": "DestroyEvent_Next_Add_Must_Rare", "rare": "Unique", "Count": 1})",
         R"({"class": "DestroyEvent_Next_Add_Must_Rare", "rare": "Normal", "Count": 0})"},
        {DestroyEvent::Near_Slot_Gold_Multiple, false,
         R"({"class": "DestroyEvent_Near_Slot_Gold_Multiple", "TargetEffect": "Blade", "Multiple": 1.5})",
         R"({"class": "DestroyEvent_Near_Slot_Gold_Multiple", "TargetEffect": "None", "Multiple": 0})"},
    };
    const EffectRegistry& registry = GameEffects();
    for (const DestroyContentCase& c : cases) {
        const Json authored = Json::parse(c.authored);
        // The name comes from the authored text, so the class that is loaded and the one created
        // for the defaults cannot drift apart within a row.
        const std::string className = authored["class"];
        SCOPED_TRACE(className);
        ItemData record;
        std::vector<ContentError> errors;
        const Json itemRecord{{"Item", "Slime"}, {"DestroyEvent", authored}};
        JsonFieldReader reader(itemRecord, {"items.json", "Slime", ""}, registry, errors);
        record.VisitFields(reader);
        // Has to follow VisitFields: only then is it known which keys were read, and any left over
        // becomes an error.
        reader.ReportUnknownFields();
        // The message is built only on failure, so front() is not called on an empty list.
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        ASSERT_NE(record.DestroyEvent, nullptr);
        // Compares parsed JSON, so the line break inside one of the raw strings makes no
        // difference.
        EXPECT_EQ(JsonFieldWriter::WriteEffect(record.DestroyEvent.get()), authored);
        // Checks the defaults on a fresh object, as the loaded one has its fields set. They are
        // not all zero: AddCount starts at 1.
        EXPECT_EQ(JsonFieldWriter::WriteEffect(registry.Create(className).get()), Json::parse(c.defaults));
        EXPECT_EQ(record.DestroyEvent->GetDestroyEvent(), c.kind);
        EXPECT_EQ(record.DestroyEvent->GetShowTurnFlag(), c.showsTurns);
    }
}

}  // namespace
