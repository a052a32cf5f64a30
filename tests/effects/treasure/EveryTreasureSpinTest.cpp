// One treasure of every class owned together on a run whose items destroy, add and change each
// other for 100 spins. The treasures reach into each other and into the items: destroy hooks add
// items that gain gold, chance destruction and absorbing take items other hooks still hold, a
// last word grants a treasure in the middle of a walk, an aged treasure leaves during the spin.
// Under the sanitizers this is where a dangling instance or a broken walk would show.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalogue/JsonFieldReader.h"
#include "effects/GameEffects.h"
#include "effects/treasure/Treasure_SpinEvent_Turn_Remove.h"
#include "rulecore/ScopedRandomSources.h"
#include "tests/effects/treasure/TreasureFixture.h"

namespace {

// Every treasure class, with lists over the run's items; the kinds are spread over many records.
// Chances are certain or even, periods short, so every hook acts many times in 100 spins.
const char* const kEveryTreasure[] = {
    R"({"class": "Treasure_SpinEvent_Item_Add_SpinGold", "Items": ["Slime", "Key"], "PlusGold": 2})",
    R"({"class": "Treasure_SpinEvent_Item_Add_SpinGold_Multiple", "Items": ["Slime"], "Multiple": 1.5})",
    R"({"class": "Treasure_SpinEvent_Item_Add_SpinGold_Turn_Remove", "Items": ["Coin"], "PlusGold": 9})",
    R"({"class": "Treasure_SpinEvent_Item_Add_DestroyGold", "Items": ["Slime", "Herb"], "PlusGold": 3})",
    R"({"class": "Treasure_SpinEvent_Item_Add_DestroyGold_Multiple", "Items": ["Slime"], "Multiple": 2})",
    R"({"class": "Treasure_SpinEvent_Item_Add_RarePercent", "Items": ["Slime", "Key"], "AddPercent": 1.5})",
    R"({"class": "Treasure_SpinEvent_If_Item_Removed_Plus_Item", "RemoveItems": ["Herb"],
        "PlusItems": ["Slime", "Key"], "RandomFlag": true})",
    R"({"class": "Treasure_SpinEvent_If_Item_Add_Plus_Gold", "PlusItems": ["Key"], "AddGold": 1})",
    R"({"class": "Treasure_SpinEvent_Item_No_SpinEvent", "Items": ["Fairy"]})",
    R"({"class": "Treasure_SpinEvent_Item_Choice_Remove_Add_Item", "Turn": 3, "AddItems": ["Herb", "Grave"],
        "RandomFlag": true})",
    R"({"class": "Treasure_SpinEvent_Item_Change_Upgrade_Percent", "Items": ["Pig"], "UpgradeMultiple": 2})",
    R"({"class": "Treasure_SpinEvent_Item_Change_Add_Gold", "Items": ["Pig"], "AddGold": 4})",
    R"({"class": "Treasure_SpinEvent_Item_Percent_Destroy", "Items": ["Coin", "Grave"], "Percent": 50})",
    R"({"class": "Treasure_SpinEvent_Near_Item_Gold", "Items": ["Key"], "Near_Items": ["Slime", "Coin"],
        "PlusGold": 1})",
    R"({"class": "Treasure_SpinEvent_Destroy_Percent_Plus_Gold", "Percent": 50, "PlusGold": 2})",
    R"({"class": "Treasure_SpinEvent_Destroy_Percent_Plus_Item", "Items": ["Coin"], "Percent": 30})",
    R"({"class": "Treasure_SpinEvent_Destroy_Item_Percent_Plus_Item", "RemoveItems": ["Slime"],
        "AddItems": ["Herb"], "Percent": 50})",
    R"({"class": "Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax", "Items": ["Coin"], "RemoveTax": 1})",
    R"({"class": "Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold", "PlusGold": 1, "Gold_Stack": 3})",
    R"({"class": "Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold", "Items": ["Egg"], "PlusGold": 2,
        "MaxStack": 5})",
    R"({"class": "Treasure_SpinEvent_Add_Item", "AddItems": ["Key", "SpinItem", "RemoveItem"]})",
    R"({"class": "Treasure_SpinEvent_Spin_Gold", "PlusGold": {"min": 1, "max": 3}})",
    R"({"class": "Treasure_SpinEvent_Spin_Item", "Turn": 2, "PlusItems": ["Coin", "Egg"]})",
    R"({"class": "Treasure_SpinEvent_Spin_End_Specific_Gold", "SpecificGold": 30, "AddGold": 5})",
    R"({"class": "Treasure_SpinEvent_SpinItem_Gold", "PlusGold": 1})",
    R"({"class": "Treasure_SpinEvent_SpinItem_Item", "Stack": 2, "AddItems": ["Pig"]})",
    R"({"class": "Treasure_SpinEvent_RemoveItem_Item", "Stack": 2, "AddItems": ["Pig"]})",
    R"({"class": "Treasure_SpinEvent_RemoveItem_Gold", "Add_Gold": 1})",
    R"({"class": "Treasure_SpinEvent_Turn_Remove", "Remove_Turn": 7})",
    R"({"class": "Treasure_SpinEvent_Turn_Spin_Gold", "PlusGold": {"min": 2, "max": 2}, "Turn": 2})",
    R"({"class": "Treasure_SpinEvent_Tax_NoMoney_Skip"})",
};
// Two more that age out during the run, each leaving one of the two destroy gifts.
const char* const kAgedOut[][2] = {
    {R"({"class": "Treasure_SpinEvent_Turn_Remove", "Remove_Turn": 4})",
     R"({"class": "Treasure_DestroyEvent_Add_Gold", "AddGold": 6})"},
    {R"({"class": "Treasure_SpinEvent_Turn_Remove", "Remove_Turn": 9})",
     R"({"class": "Treasure_DestroyEvent_Add_Item", "AddItems": ["Slime", "SpinItem"]})"},
};

class EveryTreasureSpinTest : public TreasureFixture {
protected:
    // Reads an effect as content writes it into the treasure's record.
    void Author(Treasure treasure, const char* spinEvent, const char* destroyEvent = nullptr) {
        Json fields{{"SpinEvent", Json::parse(spinEvent)}};
        if (destroyEvent) fields["DestroyEvent"] = Json::parse(destroyEvent);
        std::vector<ContentError> errors;
        JsonFieldReader reader(fields, {"", std::string(EnumName(treasure)), ""}, GameEffects(), errors);
        TreasureRecord(treasure).VisitFields(reader);
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    }
};

TEST_F(EveryTreasureSpinTest, EveryClassTogetherOnAnEvolvingRunForAHundredSpins) {
    std::vector<Treasure> treasures;
    for (const EnumEntry<Treasure>& entry : EnumEntries<Treasure>()) {
        if (entry.value != Treasure::Null) treasures.push_back(entry.value);
    }
    const size_t classes = std::size(kEveryTreasure);
    const size_t acquired = classes + std::size(kAgedOut);
    ASSERT_GT(treasures.size(), acquired);
    for (size_t i = 0; i < classes; ++i) Author(treasures[i], kEveryTreasure[i]);
    for (size_t i = 0; i < std::size(kAgedOut); ++i)
        Author(treasures[classes + i], kAgedOut[i][0], kAgedOut[i][1]);
    // The last words of a Grave grant one more treasure mid-spin, which adds a token on arrival.
    const Treasure granted = treasures[acquired];
    Author(granted, R"({"class": "Treasure_SpinEvent_Add_Item", "AddItems": ["SpinItem", "Slime"]})");
    Record(Item::Grave).DestroyEvent = nullptr;
    {
        Json lastWords{
            {"DestroyEvent", {{"class", "DestroyEvent_Add_Relic"}, {"AddTreasure", EnumName(granted)}}}};
        std::vector<ContentError> errors;
        JsonFieldReader reader(lastWords, {"", "Grave", ""}, GameEffects(), errors);
        Record(Item::Grave).VisitFields(reader);
        ASSERT_TRUE(errors.empty());
    }
    // Items that destroy their neighbours, change, and add, so the treasures' destroy, change and
    // add hooks all fire.
    {
        Json effects{
            {"Wood_Box",
             {{"class", "SpinEvent_Remove_NearItem"}, {"RemoveItems", {"Slime", "Herb", "Grave"}}}},
            {"Pig", {{"class", "SpinEvent_Change_Percent_Item"}, {"Percent", 40}, {"ChangeItem", "Key"}}},
            {"Fairy", {{"class", "SpinEvent_AddItem"}, {"Turn", 2}, {"AddItems", {"Wood_Box"}}}},
            {"Key", {{"class", "SpinEvent_AddItem"}, {"Turn", 3}, {"AddItems", {"Pig"}}}}};
        for (const auto& [name, effect] : effects.items()) {
            Json fields{{"SpinEvent", effect}};
            std::vector<ContentError> errors;
            JsonFieldReader reader(fields, {"", name, ""}, GameEffects(), errors);
            Record(*ParseEnum<Item>(name)).VisitFields(reader);
            ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        }
    }
    for (size_t i = 0; i < acquired; ++i) ASSERT_NE(Acquire(treasures[i]), nullptr);
    for (const Item item : {Item::Slime, Item::Key, Item::Pig, Item::Coin, Item::Herb, Item::Egg, Item::Grave,
                            Item::Wood_Box, Item::Fairy, Item::Slime, Item::Coin}) {
        Own(item);
    }

    const Item paidOnAdding = Item::Key;  // If_Item_Add_Plus_Gold pays 1 per Key added, unseen
    for (int32_t spin = 0; spin < 100; ++spin) {
        SCOPED_TRACE(testing::Message() << "spin " << spin);
        if (Data().HaveItems.size() < 8) {
            for (const Item item : {Item::Slime, Item::Wood_Box, Item::Herb, Item::Coin}) Own(item);
        }
        Data().SpinCount = 0;  // never a tax turn
        const int32_t money = Data().GameMoney;
        const size_t goldLists = Views().gold.lists().size();
        const int32_t keysAdded = Data().LogData.Game_AddItems[paidOnAdding];
        const size_t popups = Views().popups.opened().size();
        ASSERT_TRUE(Spin());

        EXPECT_EQ(Views().popups.opened().size(), popups + 1);
        int64_t shown = 0;
        for (size_t list = goldLists; list < Views().gold.lists().size(); ++list) {
            for (const UpGoldClass& entry : Views().gold.lists()[list]) shown += entry.Gold;
        }
        EXPECT_EQ(Data().GameMoney - money, shown + (Data().LogData.Game_AddItems[paidOnAdding] - keysAdded));
        for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
            for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
                const std::shared_ptr<StageItemData>& data = SlotAt(x, y).StageItem;
                if (data) {
                    EXPECT_TRUE(OwnsInstance(data)) << "not owned, at " << x << "," << y;
                }
            }
        }
        std::set<Treasure> owned;
        for (const auto& treasure : Data().HaveTreasures) {
            EXPECT_TRUE(owned.insert(treasure->treasure).second) << EnumName(treasure->treasure) << " twice";
        }
        for (const TreasureSlot& cell : Row().Slots) {
            if (cell.StageTreasure) {
                EXPECT_TRUE(owned.count(cell.StageTreasure->treasure));
            }
        }
    }
    // The aged ones left with their gifts; the granted one arrived through the last words.
    for (size_t i = 0; i < acquired; ++i) {
        const bool ages =
            dynamic_cast<const Treasure_SpinEvent_Turn_Remove*>(TreasureRecord(treasures[i]).SpinEvent.get());
        EXPECT_EQ(Data().FindTreasure(treasures[i]) == nullptr, ages) << EnumName(treasures[i]);
    }
    EXPECT_NE(Data().FindTreasure(granted), nullptr);
    // The counting kinds did count: removals, absorbed Eggs (up to their maximum), destroyed Coins.
    const auto stackOf = [&](const char* className) {
        for (const auto& treasure : Data().HaveTreasures) {
            if (treasure->GetSpinEvent()->ClassName() == className) return treasure->Stack;
        }
        return -1;
    };
    EXPECT_GT(stackOf("Treasure_SpinEvent_All_Item_Destroy_Plus_Stack_Spin_Gold"), 20);
    EXPECT_EQ(stackOf("Treasure_SpinEvent_Item_Destroy_Plus_Stack_Spin_Gold"), 5);
    EXPECT_GT(stackOf("Treasure_SpinEvent_Destroy_Item_Plus_Stack_Remove_Tax"), 0);
}

}  // namespace
