// Worked examples of the exchange, stacking, turn and change effects, authored the way content
// writes them and played through the scenario runner: the effect JSON (maps keyed by item names
// included) is read into the record, the spin runs headless, and the report shows the result.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/tools/ScenarioReport.h"

namespace {

// One worked example. `name` becomes the test's name suffix, so it must be unique and made of
// letters and digits. `expected` pairs a path into the report with the JSON text wanted there,
// which is why a string keeps its own quotes, as in R"("Key")", and an emptied slot is written as
// null.
struct ScenarioCase {
    const char* name;
    // Must be a complete JSON value, since it is pasted unquoted after the "SpinEvent" key. Its
    // "class" picks the effect and the other keys are that effect's fields.
    const char* boxEffect;  // the Wood_Box's SpinEvent
    // Written without outer braces or a trailing comma, because `Scenario` adds the closing brace
    // itself. Draws are used up in order. In DrawnExchangeIgnoresTheAuthoredNumbers they alternate
    // between item and slot: 0 picks Key, 0 the first empty slot (0, 0), 0.99 picks Beer, the last
    // of three, and 0 the next empty slot (0, 1). Going by the authored weights 1, 1000 and 0,
    // Beer could not have come up.
    const char* rest;       // the other scenario keys: grid, draws, ...
    ReportValues expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ScenarioCase`. Without it a failing case would be printed as the raw bytes of the struct
// instead of its name.
void PrintTo(const ScenarioCase& c, std::ostream* out) {
    *out << c.name;
}

// Every item involved pays 1 and, whatever the shipped content gives them, has no effect of its
// own; the box carries the effect under test.
std::string Scenario(const ScenarioCase& c) {
    // With a flat 1 per item, any other figure in a slot or in the credited sum can be traced to
    // the box's effect. In StackNearGoldPaysTheWholeCount the count goes from 4 to 5, and 5 times
    // 2 plus the Key's own 1 gives 11.
    const std::string plain = R"({"SpinGold": 1, "SpinEvent": null, "DestroyEvent": null})";
    // The leading std::string makes the chain of + work on strings rather than on literals. The
    // items named here are the ones stripped of their effects, so a case that brings in another
    // item has to add it to this list, or that item's own pay and effects would mix into the
    // result.
    return std::string(R"({"items": {"Wood_Box": {"SpinGold": 1, "DestroyEvent": null, "SpinEvent": )") +
           c.boxEffect + R"(}, "Slime": )" + plain + R"(, "Key": )" + plain + R"(, "Coin": )" + plain +
           R"(, "Meat": )" + plain + R"(, "Beer": )" + plain + "}, " + c.rest + "}";
}

// Holds no state of its own; each case is played from the text built for it, so the cases can run
// in any order.
class ExchangeStackScenarioTest : public testing::TestWithParam<ScenarioCase> {};

TEST_P(ExchangeStackScenarioTest, PlaysAsAuthored) {
    // Only the listed paths are given as expectations, so a case should name each slot or counter
    // its rule depends on. EternalGoldAtTheThirdCount does so: Stack 1 plus two Slimes reaches 3,
    // the count returns to 0, EternalPlusGold becomes 5, and the slot pays 1 + 5 = 6.
    ExpectReport(Scenario(GetParam()), GetParam().expected);
}

// The box stands at (1, 1); its neighbours in order are (0, 0), (0, 1), (0, 2), (1, 0), (1, 2),
// (2, 0), (2, 1), (2, 2). "/spins/0/grid/X/Y" is the slot at the collection.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ExchangeStackScenarioTest,
    testing::Values(
        ScenarioCase{
            "TradeFirstItemTakesTheFreedSlot",
            R"({"class": "SpinEvent_Remove_NearItem_And_PlusItem", "RemoveItems": ["Slime"],
                         "PlusItems": ["Key", "Meat"]})",
            R"("draws": [0], "grid": [{"item": "Wood_Box", "x": 1, "y": 1}, {"item": "Slime", "x": 0, "y": 0}])",
            {{"/spins/0/grid/0/0/item", R"("Key")"},
             {"/spins/0/grid/0/1/item", R"("Meat")"},
             {"/spins/0/credited", "1"}}},
        ScenarioCase{"MappedExchangeForEachKey",
                     R"({"class": "SpinEvent_Remove_NearItem_And_Plus_Specific_Item",
                         "RemoveAndPlusItems": {"Slime": "Key", "Meat": "Beer"}})",
                     R"("draws": [0, 0], "grid": [{"item": "Wood_Box", "x": 1, "y": 1},
                         {"item": "Slime", "x": 0, "y": 0}, {"item": "Meat", "x": 2, "y": 1}])",
                     {{"/spins/0/grid/0/0/item", R"("Key")"},
                      {"/spins/0/grid/0/1/item", R"("Beer")"},
                      {"/spins/0/grid/2/1", "null"}}},
        ScenarioCase{"DrawnExchangeIgnoresTheAuthoredNumbers",
                     R"({"class": "SpinEvent_Remove_NearItem_And_Random_Item", "RemoveItems": ["Slime"],
                         "Add_ItemPercent": {"Key": 1, "Meat": 1000, "Beer": 0}, "AddCount": 2})",
                     R"("draws": [0, 0, 0.99, 0], "grid": [{"item": "Wood_Box", "x": 1, "y": 1},
                         {"item": "Slime", "x": 0, "y": 0}])",
                     {{"/spins/0/grid/0/0/item", R"("Key")"}, {"/spins/0/grid/0/1/item", R"("Beer")"}}},
        ScenarioCase{
            "EternalGoldAtTheThirdCount",
            R"({"class": "SpinEvent_Remove_NearItem_Stack_Add_Eternal_Gold", "RemoveItems": ["Slime"],
                         "Stack": 3, "AddGold": 5})",
            R"("grid": [{"item": "Wood_Box", "x": 1, "y": 1, "Stack": 1}, {"item": "Slime", "x": 0, "y": 0},
                         {"item": "Slime", "x": 2, "y": 2}])",
            {{"/spins/0/grid/1/1/Stack", "0"},
             {"/spins/0/grid/1/1/EternalPlusGold", "5"},
             {"/spins/0/slot_gold/1/1", "6"},
             {"/spins/0/grid/2/2", "null"}}},
        ScenarioCase{
            "StackGoldPaysTwiceIntoTheEmptiedSlot",
            R"({"class": "SpinEvent_Remove_NearItem_Stack_PlusGold", "NearItems": ["Slime"], "Stack": 1,
                         "PlusGold": {"min": 10, "max": 10}, "Remove_Self_Flag": true})",
            R"("grid": [{"item": "Wood_Box", "x": 1, "y": 1}, {"item": "Slime", "x": 0, "y": 0},
                         {"item": "Slime", "x": 2, "y": 2}])",
            {{"/spins/0/grid/1/1", "null"}, {"/spins/0/slot_gold/1/1", "20"}, {"/spins/0/credited", "20"}}},
        ScenarioCase{
            "StackItemsPayOnce",
            R"({"class": "SpinEvent_Remove_NearItem_Stack_PlusItem", "NearItems": ["Slime"], "Stack": 2,
                         "PlusItems": ["Key"]})",
            R"("draws": [0], "grid": [{"item": "Wood_Box", "x": 1, "y": 1}, {"item": "Slime", "x": 0, "y": 0},
                         {"item": "Slime", "x": 0, "y": 1}, {"item": "Slime", "x": 2, "y": 2}])",
            {{"/spins/0/grid/0/0/item", R"("Key")"},
             {"/spins/0/grid/2/2/item", R"("Slime")"},
             {"/spins/0/grid/1/1/Stack", "0"}}},
        ScenarioCase{
            "StackTreasure",
            R"({"class": "SpinEvent_Remove_NeraItem_Stack_PlusTreasure", "NearItems": ["Slime"], "Stack": 1,
                         "PlusTreasure": "Bandits"})",
            R"("grid": [{"item": "Wood_Box", "x": 1, "y": 1}, {"item": "Slime", "x": 0, "y": 0}])",
            {{"/run/HaveTreasures/0/treasure", "1"}, {"/spins/0/grid/1/1/Stack", "0"}}},
        ScenarioCase{
            "StackNearGoldPaysTheWholeCount",
            R"({"class": "SpinEvent_Remove_NearItem_Stack_Near_Item_Near_Gold", "NearRemoveItems": ["Slime"],
                         "NearPlusGoldItems": ["Key"], "Stack_Per_PlusGold": 2})",
            R"("grid": [{"item": "Wood_Box", "x": 1, "y": 1, "Stack": 4}, {"item": "Slime", "x": 0, "y": 0},
                         {"item": "Key", "x": 0, "y": 1}, {"item": "Key", "x": 2, "y": 2}])",
            {{"/spins/0/grid/1/1/Stack", "5"},
             {"/spins/0/slot_gold/0/1", "11"},
             {"/spins/0/slot_gold/2/2", "11"}}},
        ScenarioCase{"TurnChangeInTheThirdSpin",
                     R"({"class": "SpinEvent_Turn_ChangeItem", "Turn": 3, "ChangeItem": "Key"})",
                     R"("grid": [{"item": "Wood_Box", "x": 1, "y": 1, "TurnIndex": 2}])",
                     {{"/spins/0/grid/1/1/item", R"("Key")"},
                      {"/spins/0/grid/1/1/TurnIndex", "0"},
                      {"/spins/0/credited", "0"}}},
        ScenarioCase{
            "TurnRemoveSelfPaysOnItsWayOut",
            R"({"class": "SpinEvent_Turn_RemoveSelf", "Turn": 1})",
            R"("grid": [{"item": "Wood_Box", "x": 1, "y": 1}])",
            {{"/spins/0/grid/1/1", "null"}, {"/spins/0/slot_gold/1/1", "1"}, {"/spins/0/credited", "1"}}},
        ScenarioCase{"HemmedInCorner",
                     R"({"class": "SpinEvent_No_Near_Empty_Slot_RemoveSelf"})",
                     R"("grid": [{"item": "Wood_Box", "x": 0, "y": 0}, {"item": "Coin", "x": 0, "y": 1},
                         {"item": "Coin", "x": 1, "y": 0}, {"item": "Coin", "x": 1, "y": 1}])",
                     {{"/spins/0/grid/0/0", "null"}, {"/spins/0/credited", "3"}}},
        ScenarioCase{"ChangeByChanceAtExactlyTheChance",
                     R"({"class": "SpinEvent_Change_Percent_Item", "Percent": 50, "ChangeItem": "Key"})",
                     R"("draws": [0.5], "grid": [{"item": "Wood_Box", "x": 1, "y": 1}])",
                     {{"/spins/0/grid/1/1/item", R"("Key")"}, {"/spins/0/credited", "0"}}},
        ScenarioCase{"NeighboursChangeByChance",
                     R"({"class": "SpinEvent_Change_Percent_Near_Item", "Percent": 50, "NearItems": ["Slime"],
                         "ChangeItem": "Key"})",
                     R"("draws": [0.2, 0.7], "grid": [{"item": "Wood_Box", "x": 1, "y": 1},
                         {"item": "Slime", "x": 0, "y": 0}, {"item": "Slime", "x": 2, "y": 2}])",
                     {{"/spins/0/grid/0/0/item", R"("Key")"},
                      {"/spins/0/grid/2/2/item", R"("Slime")"},
                      {"/spins/0/credited", "2"}}}),
    [](const testing::TestParamInfo<ScenarioCase>& info) { return std::string(info.param.name); });

}  // namespace
