// The exchange, stacking, turn and change effects as authored content: each class loads from an
// item record, writes back the same, starts from its defaults, and reports its kind and the
// counters its slot shows. Maps keyed by item names keep their authored order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/ItemData.h"
#include "catalogue/JsonFieldReader.h"
#include "catalogue/JsonFieldWriter.h"
#include "controller/StageGameManager.h"
#include "effects/GameEffects.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Plus_Specific_Item.h"
#include "effects/exchangestack/SpinEvent_Remove_NearItem_And_Random_Item.h"
#include "rulecore/EffectRegistry.h"

namespace {

// One row of the table that drives the loading test. The authored text goes through ReadRecord and
// is compared with what the writer gives back, the defaults text is compared with a freshly
// created effect of the same class, and the kind and flags are compared with the loaded effect's
// getters. Both texts name the same class, since the class name is taken from the authored one
// alone.
struct ContentCase {
    // Listed apart from the class name because the two do not always match: the class
    // SpinEvent_Remove_NearItem_And_Random_Item reports Remove_NearItem_And_Plus_Random_Item, and
    // SpinEvent_Remove_NeraItem_Stack_PlusTreasure reports Remove_NearItem_Stack_PlusTreasure.
    SpinEvent kind;
    // The flags are independent of each other: the eternal gold row expects both the eternal and
    // the stack counter, the Turn rows only the turn counter.
    bool turn, eternal, stack;  // the counters shown
    // Gives every field except the class a value that differs from the defaults text, so a field
    // that is not read, or not written back, shows up as a difference instead of passing by luck.
    const char* authored;
    const char* defaults;
};

// Reads `effect` as the spin effect of a Slime record; errors go to `errors`.
ItemData ReadRecord(const Json& effect, std::vector<ContentError>& errors) {
    ItemData record;
    // A list of pairs that each start with a string becomes a JSON object, here with the two keys
    // Item and SpinEvent. The effect is nested under SpinEvent, which is why the errors name its
    // fields with that prefix.
    const Json itemRecord{{"Item", "Slime"}, {"SpinEvent", effect}};
    JsonFieldReader reader(itemRecord, {"items.json", "Slime", ""}, GameEffects(), errors);
    record.VisitFields(reader);
    // Comes after VisitFields, since a key can be told as unknown only once the record has asked
    // for the fields it knows. A misspelled key in a test's text thus lands in the errors too.
    reader.ReportUnknownFields();
    return record;
}

// Each row is checked in both directions: text to effect to text, and class name to default effect
// to text. A new field in one of these classes has to be added to both texts of its row, or the
// comparisons fail.
TEST(ExchangeStackContentTest, EveryClassLoadsFromAnItemRecordAndWritesTheSame) {
    const ContentCase cases[] = {
        {SpinEvent::Remove_NearItem_And_PlusItem, false, false, false,
         R"({"class": "SpinEvent_Remove_NearItem_And_PlusItem", "SelfEffect": "Heart", "RemoveItems": ["Slime"],
             "TargetEffect": "Blade", "Remove_Self_Flag": true, "Remove_Flag": false, "PlusItems": ["Key", "Meat"],
             "AddEffect": "Shake", "Add_Random_Flag": true, "AddRandomPercent": 12.5,
             "Remove_Random_Flag": true, "RemoveRandomPercent": 50})",
         R"({"class": "SpinEvent_Remove_NearItem_And_PlusItem", "SelfEffect": "None", "RemoveItems": [],
             "TargetEffect": "None", "Remove_Self_Flag": false, "Remove_Flag": true, "PlusItems": [],
             "AddEffect": "None", "Add_Random_Flag": false, "AddRandomPercent": 0,
             "Remove_Random_Flag": false, "RemoveRandomPercent": 0})"},
        {SpinEvent::Remove_NearItem_And_Plus_Specific_Item, false, false, false,
         R"({"class": "SpinEvent_Remove_NearItem_And_Plus_Specific_Item", "SelfEffect": "Heart",
             "RemoveAndPlusItems": {"Slime": "Key", "Meat": "Beer"}, "TargetEffect": "Blade",
             "AddEffect": "Shake", "Add_Random_Flag": true})",
         R"({"class": "SpinEvent_Remove_NearItem_And_Plus_Specific_Item", "SelfEffect": "None",
             "RemoveAndPlusItems": {}, "TargetEffect": "None", "AddEffect": "None", "Add_Random_Flag": false})"},
        {SpinEvent::Remove_NearItem_And_Plus_Random_Item, false, false, false,
         R"({"class": "SpinEvent_Remove_NearItem_And_Random_Item", "SelfEffect": "Heart", "RemoveItems": ["Slime"],
             "RemoveEffect": "Blade", "Add_ItemPercent": {"Key": 10, "Coin": 90}, "AddEffect": "Shake",
             "AddCount": 2, "RemoveFlag": false})",
         R"({"class": "SpinEvent_Remove_NearItem_And_Random_Item", "SelfEffect": "None", "RemoveItems": [],
             "RemoveEffect": "None", "Add_ItemPercent": {}, "AddEffect": "None", "AddCount": 1,
             "RemoveFlag": true})"},
        {SpinEvent::Remove_NearItem_Stack_Add_Eternal_Gold, false, true, true,
         R"({"class": "SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold", "SelfEffect": "Heart",
             "RemoveItems": ["Slime"], "RemoveFlag": false, "TargetEffect": "Blade", "Stack": 3, "AddGold": 5})",
         R"({"class": "SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold", "SelfEffect": "None", "RemoveItems": [],
             "RemoveFlag": true, "TargetEffect": "None", "Stack": 0, "AddGold": 0})"},
        {SpinEvent::Remove_NearItem_Stack_PlusGold, false, false, true,
         R"({"class": "SpinEvent_Remove_NearItem_Stack_PlusGold", "SelfEffect": "Heart", "NearItems": ["Slime"],
             "TargetEffect": "Blade", "Remove_NearItem_Flag": false, "Stack": 2,
             "PlusGold": {"min": 3, "max": 5}, "Remove_Self_Flag": true})",
         R"({"class": "SpinEvent_Remove_NearItem_Stack_PlusGold", "SelfEffect": "None", "NearItems": [],
             "TargetEffect": "None", "Remove_NearItem_Flag": true, "Stack": 0, "PlusGold": {"min": 0, "max": 0},
             "Remove_Self_Flag": false})"},
        {SpinEvent::Remove_NearItem_Stack_PlusItem, false, false, true,
         R"({"class": "SpinEvent_Remove_NearItem_Stack_PlusItem", "SelfEffect": "Heart", "NearItems": ["Slime"],
             "TargetEffect": "Blade", "Remove_NearItem_Flag": false, "Stack": 2, "Plus_Randomg_Item_Flag": true,
             "PlusItems": ["Key"], "PlusEffect": "Shake", "Remove_Self_Flag": true})",
         R"({"class": "SpinEvent_Remove_NearItem_Stack_PlusItem", "SelfEffect": "None", "NearItems": [],
             "TargetEffect": "None", "Remove_NearItem_Flag": true, "Stack": 0, "Plus_Randomg_Item_Flag": false,
             "PlusItems": [], "PlusEffect": "None", "Remove_Self_Flag": false})"},
        {SpinEvent::Remove_NearItem_Stack_PlusTreasure, false, false, true,
         R"({"class": "SpinEvent_Remove_NeraItem_Stack_PlusTreasure", "SelfEffect": "Heart", "NearItems": ["Slime"],
             "TargetEffect": "Blade", "Stack": 4, "PlusTreasure": "Bandits", "AddEffect": "Shake"})",
         R"({"class": "SpinEvent_Remove_NeraItem_Stack_PlusTreasure", "SelfEffect": "None", "NearItems": [],
             "TargetEffect": "None", "Stack": 0, "PlusTreasure": "Xenaris", "AddEffect": "None"})"},
        {SpinEvent::Remove_NearItem_Stack_Near_Item_Near_Gold, false, false, true,
         R"({"class": "SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold", "SelfEffect": "Heart",
             "NearRemoveItems": ["Slime"], "TargetEffect": "Blade", "NearPlusGoldItems": ["Key", "Coin"],
             "GoldEffect": "Shake", "Stack_Per_PlusGold": 2})",
         R"({"class": "SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold", "SelfEffect": "None",
             "NearRemoveItems": [], "TargetEffect": "None", "NearPlusGoldItems": [], "GoldEffect": "None",
             "Stack_Per_PlusGold": 0})"},
        {SpinEvent::Turn_ChangeItem, true, false, false,
         R"({"class": "SpinEvent_Turn_ChangeItem", "SelfEffect": "Heart", "Turn": 3, "ChangeItem": "Key"})",
         R"({"class": "SpinEvent_Turn_ChangeItem", "SelfEffect": "None", "Turn": 0, "ChangeItem": "Coin"})"},
        {SpinEvent::Turn_RemoveSelf, true, false, false,
         R"({"class": "SpinEvent_Turn_RemoveSelf", "SelfEffect": "Heart", "Turn": 2})",
         R"({"class": "SpinEvent_Turn_RemoveSelf", "SelfEffect": "None", "Turn": 0})"},
        {SpinEvent::No_Near_Empty_Slot_RemoveSelf, false, false, false,
         R"({"class": "SpinEvent_No_Near_Empty_Slot_RemoveSelf", "SelfEffect": "Heart"})",
         R"({"class": "SpinEvent_No_Near_Empty_Slot_RemoveSelf", "SelfEffect": "None"})"},
        {SpinEvent::Change_Percent_Item, false, false, false,
         R"({"class": "SpinEvent_Change_Percent_Item", "Percent": 12.5, "SelfEffect": "Heart", "ChangeItem": "Key"})",
         R"({"class": "SpinEvent_Change_Percent_Item", "Percent": 0, "SelfEffect": "None", "ChangeItem": "Coin"})"},
        {SpinEvent::Change_Percent_Near_Item, false, false, false,
         R"({"class": "SpinEvent_Change_Percent_Near_Item", "Percent": 30, "SelfEffect": "Heart",
             "NearItems": ["Slime"], "TargetEffect": "Blade", "ChangeItem": "Key", "AddEffect": "Shake"})",
         R"({"class": "SpinEvent_Change_Percent_Near_Item", "Percent": 0, "SelfEffect": "None", "NearItems": [],
             "TargetEffect": "None", "ChangeItem": "Coin", "AddEffect": "None"})"},
    };
    // The assignment goes through a reference into shared state, so whatever an earlier test in
    // the same process left there is gone before the effects are asked for their flags. Once is
    // enough, as the loop only loads, writes and queries.
    StageGameManager::AccessGameData() = StageGameData();  // no treasure owned
    for (const ContentCase& c : cases) {
        const Json authored = Json::parse(c.authored);
        const std::string className = authored["class"];
        SCOPED_TRACE(className);
        // Fresh for each row, so an error is reported under the class that caused it.
        std::vector<ContentError> errors;
        const ItemData record = ReadRecord(authored, errors);
        // The message is evaluated only when the assertion fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        // Ends the test here, because the lines below dereference the pointer.
        ASSERT_NE(record.SpinEvent, nullptr);
        // Compares parsed values, not text, so line breaks and spacing in the table do not matter.
        EXPECT_EQ(JsonFieldWriter::WriteEffect(record.SpinEvent.get()), authored);
        // The created effect is a temporary that lives until the end of this whole expression,
        // long enough for the writer to use the raw pointer.
        EXPECT_EQ(JsonFieldWriter::WriteEffect(GameEffects().Create(className).get()),
                  Json::parse(c.defaults));
        EXPECT_EQ(record.SpinEvent->GetSpinEvent(), c.kind);
        EXPECT_EQ(record.SpinEvent->GetShowTurnFlag(), c.turn);
        EXPECT_EQ(record.SpinEvent->GetShowEternalFlag(), c.eternal);
        EXPECT_EQ(record.SpinEvent->GetShowStackFlag(), c.stack);
    }
}

TEST(ExchangeStackContentTest, MapsKeepTheirAuthoredOrder) {
    // A draw over the keys walks them in the stored order, so the order is part of the content.
    std::vector<ContentError> errors;
    // Meat, Coin, Key is deliberately not alphabetical: a container sorted by name would yield
    // Coin, Key, Meat and fail below. The other fields are left out, which must not count as an
    // error.
    const ItemData record = ReadRecord(Json::parse(R"({"class": "SpinEvent_Remove_NearItem_And_Random_Item",
        "Add_ItemPercent": {"Meat": 1, "Coin": 2, "Key": 3}})"),
                                       errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    // The record holds the effect by its base type, and the map is a member of the concrete class.
    // A cast to a reference throws if another class was created, so the test fails rather than
    // reading a wrong object.
    const auto& effect = dynamic_cast<const SpinEvent_Remove_NearItem_And_Random_Item&>(*record.SpinEvent);
    // Vectors compare position by position, so the same pairs in another order are unequal. The
    // extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(effect.Add_ItemPercent,
              (std::vector<std::pair<Item, int32_t>>{{Item::Meat, 1}, {Item::Coin, 2}, {Item::Key, 3}}));
}

// Covers a bad key, a bad value, an array in place of an object and a text in place of a number. A
// fault in one entry is named by field and key, even when the value is wrong: "Kye" is reported
// under RemoveAndPlusItems.Slime. A wrong shape has no entry to name, so the field stands alone.
TEST(ExchangeStackContentTest, AMapWithAnUnknownNameOrAWrongShapeIsRefusedByName) {
    struct Case {
        const char* effect;
        const char* field;  // the field the error names
    };
    const Case cases[] = {
        {R"({"class": "SpinEvent_Remove_NearItem_And_Plus_Specific_Item", "RemoveAndPlusItems": {"Slim": "Key"}})",
         "RemoveAndPlusItems.Slim"},
        {R"({"class": "SpinEvent_Remove_NearItem_And_Plus_Specific_Item", "RemoveAndPlusItems": {"Slime": "Kye"}})",
         "RemoveAndPlusItems.Slime"},
        {R"({"class": "SpinEvent_Remove_NearItem_And_Plus_Specific_Item", "RemoveAndPlusItems": ["Slime", "Key"]})",
         "RemoveAndPlusItems"},
        {R"({"class": "SpinEvent_Remove_NearItem_And_Random_Item", "Add_ItemPercent": {"Key": "many"}})",
         "Add_ItemPercent.Key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        std::vector<ContentError> errors;
        // The returned record is dropped; only the collected errors matter here.
        ReadRecord(Json::parse(c.effect), errors);
        // Exactly one error: a refused entry must not set off further reports. It also guards the
        // access to errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        // The closing colon makes the match exact. Without it, the expected
        // "RemoveAndPlusItems.Slim" would also be found in an error about
        // "RemoveAndPlusItems.Slime", and the bare field name in an error about one of its
        // entries.
        EXPECT_NE(errors[0].ToString().find(std::string("SpinEvent.") + c.field + ":"), std::string::npos)
            << errors[0].ToString();
    }
}

}  // namespace
