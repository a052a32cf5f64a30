/*
 * Plays small scenarios through the runner and compares the JSON report with values worked out by
 * hand. A scenario sets up what it needs, such as item effects, the balance, the grid, the random
 * draws and the policies that answer offers and payments; the report then gives each spin, the run
 * at its end and, for an ended run, the results. Most tests pass the scenario as text or as a Json
 * value through a small helper that expects exit code 0, while the refusal tests call the runner
 * themselves and look for the offending key in the error. The runner works on process-wide game
 * data, so one test checks that this data is put back. The last test goes through the command line
 * instead.
 */
#include "tools/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/ContentLoader.h"
#include "catalogue/ItemManager.h"
#include "controller/StageGameManager.h"
#include "effects/GameEffects.h"
#include "tests/support/TempFolder.h"
#include "tools/Lab.h"

namespace {

// Runs a scenario that must play; the report.
Json Play(const std::string& scenario) {
    // The text goes through the same parser as a scenario file, so a slip in a test's raw string
    // shows up as an exit code and an error, not as a crash.
    const ScenarioResult result = ScenarioRunner::RunText(scenario);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    return result.output;
}

// The shipped items have no effects; these scenarios give the ones they need.
// The neighbours have no effect of their own, whatever the shipped content gives them.
constexpr const char* kBoxLooksForSlimes =
    R"("items": {"Wood_Box": {"SpinGold": 1, "SpinEvent": {"class": "SpinEvent_Near_Item_Gold",
        "SelfEffect": "Heart", "NearItems": ["Slime", "Key"], "TargetEffect": "Blade", "AddGold": 2}},
        "Slime": {"SpinGold": 1}, "Key": {"SpinGold": 1, "SpinEvent": null}, "Coin": {"SpinGold": 1}})";

// The box at (2, 1) touches Slimes at (1, 0) and (2, 2) and a Key at (3, 2): 1 + 3 * 2 = 7. The
// Coin at (3, 1) is a neighbour but not listed, and the Slime at (4, 1) is two columns away. The
// five others pay 1 each, so 12 are credited.
TEST(ScenarioRunnerTest, ThreeListedNeighboursGiveTheBoxSixMoreGold) {
    const Json report = Play(std::string("{") + kBoxLooksForSlimes + R"(,
        "grid": [{"item": "Wood_Box", "x": 2, "y": 1}, {"item": "Slime", "x": 1, "y": 0},
                 {"item": "Slime", "x": 2, "y": 2}, {"item": "Key", "x": 3, "y": 2, "TurnIndex": 4},
                 {"item": "Coin", "x": 3, "y": 1}, {"item": "Slime", "x": 4, "y": 1}]})");
    const Json& spin = report["spins"][0];
    EXPECT_EQ(spin["slot_gold"][2][1], 7);
    EXPECT_EQ(spin["credited"], 12);
    // As after the collection: the one-spin bonus has been paid out, the turn counted.
    EXPECT_EQ(spin["grid"][2][1]["item"], "Wood_Box");
    EXPECT_EQ(spin["grid"][2][1]["PlusGold"], 0);
    // The Key was placed with a TurnIndex of 4 and this spin added one.
    EXPECT_EQ(spin["grid"][3][2]["TurnIndex"], 5);
    EXPECT_EQ(spin["grid"][0][0], nullptr);
    // The gold list in scan order, column by column.
    const Json expectedGold = Json::parse(R"([{"gold": 1, "x": 1, "y": 0}, {"gold": 7, "x": 2, "y": 1},
        {"gold": 1, "x": 2, "y": 2}, {"gold": 1, "x": 3, "y": 1}, {"gold": 1, "x": 3, "y": 2},
        {"gold": 1, "x": 4, "y": 1}])");
    EXPECT_EQ(spin["gold"], expectedGold);
    EXPECT_EQ(report["run"]["GameMoney"], 12);
}

// The items stand far apart and have no effects in play, so the sum is plain: 5 + 12 + 5.
TEST(ScenarioRunnerTest, TwoItemsOfFiveAndOneOfTwelvePayTwentyTwo) {
    const Json report = Play(R"({"items": {"Slime": {"SpinGold": 5}, "Key": {"SpinGold": 12}},
        "grid": [{"item": "Slime", "x": 0, "y": 0}, {"item": "Key", "x": 1, "y": 0},
                 {"item": "Slime", "x": 4, "y": 3}]})");
    EXPECT_EQ(report["spins"][0]["credited"], 22);
    EXPECT_EQ(report["run"]["GameMoney"], 22);
}

TEST(ScenarioRunnerTest, ItemsOutsideTheWindowPayNothing) {
    // 25 items fill every physical slot; the five that end outside the window sit the spin out.
    std::string owned;
    for (int i = 0; i < 25; ++i) owned += std::string(i ? "," : "") + R"({"item": "Coin"})";
    const Json report = Play(R"({"items": {"Coin": {"SpinGold": 3}}, "owned": [)" + owned + "]}");
    // Twenty visible coins at 3 gold each. Counting the five hidden ones would give 75.
    EXPECT_EQ(report["spins"][0]["credited"], 60);
    int shown = 0;
    for (const Json& column : report["spins"][0]["grid"]) {
        // An empty slot is null in the report, so the non-null entries are the visible items: 5
        // columns of 4.
        for (const Json& slot : column) shown += slot.is_null() ? 0 : 1;
    }
    EXPECT_EQ(shown, 20);
}

TEST(ScenarioRunnerTest, TheSpinThatReachesATaxTurnEndsTheScenario) {
    // The first period ends at SpinCount 10. From 8, spin one makes 9 and opens an offer, spin two
    // makes 10 and opens the payment. With no tax policy given, the play stops there and three of
    // the five spins are not played.
    const Json report = Play(R"({"balance": {"Stage_Turn_List": [10, 10, 15]}, "run": {"SpinCount": 8},
        "spins": 5, "owned": [{"item": "Coin"}]})");
    ASSERT_EQ(report["spins"].size(), 2u);
    EXPECT_EQ(report["spins"][0]["opened"], "SelectItem");
    EXPECT_EQ(report["spins"][0]["offer"].size(), 3u);
    EXPECT_EQ(report["spins"][1]["opened"], "PayTax");
    // Two more periods follow the first one, so this instalment is not the last.
    EXPECT_EQ(report["spins"][1]["last"], false);
    EXPECT_EQ(report["run"]["SpinCount"], 10);
    EXPECT_EQ(report["run"]["State"], static_cast<int>(GameState::PayTax));
}

TEST(ScenarioRunnerTest, TheLastInstalmentIsReported) {
    // Two periods of one spin end at SpinCount 1 and 2. The run starts at 1, so its next spin
    // reaches the end of the final period.
    const Json report = Play(R"({"balance": {"Stage_Turn_List": [1, 1], "DifficultyData":
        {"Easy": {"Stage_Tax_GoldList": [5, 9]}}}, "run": {"SpinCount": 1}})");
    EXPECT_EQ(report["spins"][0]["opened"], "PayTax");
    EXPECT_EQ(report["spins"][0]["last"], true);
}

// Two periods of one spin, 10 gold a spin from one Coin standing at (0, 0).
constexpr const char* kShortDebt = R"("balance": {"Stage_Turn_List": [1, 1], "DifficultyData":
    {"Easy": {"Stage_Tax_GoldList": [4, 9], "Give_SpinItemCount": 1, "Give_RemoveItemCount": 1}}},
    "items": {"Coin": {"SpinGold": 10}}, "grid": [{"item": "Coin", "x": 0, "y": 0}])";

TEST(ScenarioRunnerTest, PayingEveryInstalmentClearsTheRunAndEndsTheScenario) {
    const Json report =
        Play(std::string("{") + kShortDebt + R"(, "tax": "pay", "treasure_offer": "take-first",
        "spins": 5})");
    // Five spins are asked for, but the second payment clears the run and nothing is played after
    // it.
    ASSERT_EQ(report["spins"].size(), 2u);
    const Json& first = report["spins"][0];
    EXPECT_EQ(first["opened"], "PayTax");
    EXPECT_EQ(first["tax"], Json::parse(R"({"amount": 4, "outcome": "paid"})"));
    // A payment that does not end the run is followed by a treasure offer and then an item offer,
    // and both are reported under the same spin.
    ASSERT_EQ(first["treasure_offer"].size(), 3u);
    EXPECT_EQ(first["offer"].size(), 3u);  // the item offer after the treasure offer
    const Json& second = report["spins"][1];
    EXPECT_EQ(second["last"], true);
    EXPECT_EQ(second["tax"], Json::parse(R"({"amount": 9, "outcome": "clear"})"));
    // 10 - 4, + 10 - 9; the gifts of period 1; one treasure taken after each payment.
    EXPECT_EQ(report["run"]["GameMoney"], 7);
    EXPECT_EQ(report["run"]["Spin_Item"], 1);
    EXPECT_EQ(report["run"]["Remove_Item"], 1);
    ASSERT_EQ(report["run"]["HaveTreasures"].size(), 2u);
    // The offer lists treasures by name while the run stores their numbers, so the name is parsed
    // before the two are compared.
    EXPECT_EQ(report["run"]["HaveTreasures"][0]["treasure"],
              static_cast<int>(*ParseEnum<Treasure>(first["treasure_offer"][0].get<std::string>())));
}

// The tax policy also answers the greeting at the start. With pay the start money of 5 is taken;
// under the default the greeting stays unanswered and the money remains 0.
TEST(ScenarioRunnerTest, ThePayPolicyTakesTheGreetingsStartMoney) {
    const Json paying = Play(R"({"start": true, "tax": "pay", "spins": 0})");
    EXPECT_EQ(paying["run"]["GameMoney"], 5);
    const Json stopping = Play(R"({"start": true, "spins": 0})");
    EXPECT_EQ(stopping["run"]["GameMoney"], 0);
}

// The Coin's 10 raises -20 to -10, which is short of the 4 due. The play ends after this spin,
// with no treasure offer, and the saved phase is still the payment.
TEST(ScenarioRunnerTest, AnUnpayableInstalmentWithoutAdvertisementsIsGameOver) {
    const Json report = Play(std::string("{") + kShortDebt + R"(, "tax": "pay", "run": {"GameMoney": -20},
        "spins": 5})");
    ASSERT_EQ(report["spins"].size(), 1u);
    EXPECT_EQ(report["spins"][0]["tax"], Json::parse(R"({"amount": 4, "outcome": "over"})"));
    EXPECT_FALSE(report["spins"][0].contains("treasure_offer"));
    EXPECT_EQ(report["run"]["State"], static_cast<int>(GameState::PayTax));
}

// No tax policy means stop. The amount due is reported but not taken, so the 10 gold of the first
// spin are still there and the other two spins are not played.
TEST(ScenarioRunnerTest, TheStopPolicyLeavesTheInstalmentOpen) {
    const Json report = Play(std::string("{") + kShortDebt + R"(, "spins": 3})");
    ASSERT_EQ(report["spins"].size(), 1u);
    EXPECT_EQ(report["spins"][0]["tax"], Json::parse(R"({"amount": 4, "outcome": "stopped"})"));
    EXPECT_EQ(report["run"]["GameMoney"], 10);
}

TEST(ScenarioRunnerTest, GivenDrawsComeFirstAndTheOfferPolicyAnswers) {
    // With a grid the first spin draws nothing for the reels: the first draws are the offer's
    // rarity (0: Normal) and entry (0: the first Normal item of the catalogue that can be offered).
    const Json report = Play(R"({"draws": [0, 0], "offer": "take-first",
        "grid": [{"item": "Slime", "x": 0, "y": 0}]})");
    const Json& offer = report["spins"][0]["offer"];
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer[0], "Coin");
    // The two given draws settle the first position only. The other two come from the seeded
    // generator, so the test asks no more than that they differ.
    EXPECT_NE(offer[1], offer[2]);
    // Taken: owned from now on, back to the saved phase Main.
    ASSERT_EQ(report["run"]["HaveItems"].size(), 2u);
    // Items of the grid are owned first, so the Slime is entry 0 and the item taken from the offer
    // is entry 1.
    EXPECT_EQ(report["run"]["HaveItems"][1]["item"], static_cast<int>(Item::Coin));
    EXPECT_EQ(report["run"]["State"], static_cast<int>(GameState::Main));
}

TEST(ScenarioRunnerTest, OwnedItemsAreAppendedGridOffgridOwnedAndOffgridSitsTheFirstSpinOut) {
    const Json report = Play(R"({"grid": [{"item": "Key", "x": 0, "y": 0}], "offgrid": [{"item": "Pig",
        "TurnIndex": 7}], "owned": [{"item": "Slime"}], "owned_treasures": [{"treasure": "Bandits", "Turn": 3}],
        "spins": 2})");
    const Json& owned = report["run"]["HaveItems"];
    // The grid's items come first, then the ones kept off it, then the plainly owned ones. Tests
    // that index HaveItems rely on this order.
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0]["item"], static_cast<int>(Item::Key));
    EXPECT_EQ(owned[1]["item"], static_cast<int>(Item::Pig));
    EXPECT_EQ(owned[2]["item"], static_cast<int>(Item::Slime));
    // The pig was off the grid in spin 1; in spin 2 at most one turn was added.
    EXPECT_LE(owned[1]["TurnIndex"].get<int>(), 8);
    // Spin 2 places the items at random. The pig's count rises to 8 if it lands in the visible
    // window and stays at 7 if it does not, hence the range.
    EXPECT_GE(owned[1]["TurnIndex"].get<int>(), 7);
    for (const Json& column : report["spins"][0]["grid"]) {
        for (const Json& slot : column) EXPECT_TRUE(slot.is_null() || slot["item"] != "Pig");
    }
    // The treasure started at Turn 3 and both spins added one.
    EXPECT_EQ(report["run"]["HaveTreasures"][0]["Turn"], 5);
}

TEST(ScenarioRunnerTest, ASeedReproducesTheWholeRun) {
    const std::string scenario = R"({"seed": 77, "spins": 4, "offer": "take-first",
        "owned": [{"item": "Coin"}, {"item": "Slime"}, {"item": "Key"}]})";
    const Json first = Play(scenario);
    // The whole reports are compared, so any draw taken from a source outside the seeded generator
    // would show up here.
    EXPECT_EQ(Play(scenario), first);
    EXPECT_NE(Play(R"({"seed": 78, "spins": 4, "offer": "take-first",
        "owned": [{"item": "Coin"}, {"item": "Slime"}, {"item": "Key"}]})"),
              first);
}

TEST(ScenarioRunnerTest, ThePlayLeavesTheProcessAsItFoundIt) {
    // A value the scenario would not produce is put into the process-wide run first. If the runner
    // did not restore the data afterwards, the value would be lost.
    StageGameManager::AccessGameData().GameMoney = 1234;
    Play(R"({"grid": [{"item": "Coin", "x": 1, "y": 1}]})");
    EXPECT_EQ(StageGameManager::AccessGameData().GameMoney, 1234);
    // The marker is cleared again because later tests in this process read the same data, and one
    // of them expects a SpinCount of 0.
    StageGameManager::AccessGameData() = StageGameData();
}

// ---- The worked examples of the run controller, the grid, the spin, the collection and the
// item offer, played through the runner -------------------------------------------------------

Json PlayJson(const Json& scenario) {
    // This takes a ready Json value instead of text, which lets a test build a scenario from
    // variables and loops.
    const ScenarioResult result = ScenarioRunner::Run(scenario);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    return result.output;
}

Json At(const char* item, int x, int y) {
    // A braced list of pairs that each begin with a string becomes an object in nlohmann::json,
    // not an array of arrays. The nested scenarios below depend on that rule.
    return Json{{"item", item}, {"x", x}, {"y", y}};
}

// Every position holds `filler` except those of `special`, which come first.
Json FullGrid(const char* filler, std::vector<Json> special) {
    // Special entries go in first because the grid's order becomes the order of the owned items.
    // The two loops then cover the visible window, 5 columns by 4 rows.
    Json grid = Json::array();
    for (const Json& entry : special) grid.push_back(entry);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Positions already given must be skipped: the runner refuses a grid that names the
            // same slot twice.
            const bool taken = std::any_of(special.begin(), special.end(), [&](const Json& entry) {
                return entry["x"] == x && entry["y"] == y;
            });
            if (!taken) grid.push_back(At(filler, x, y));
        }
    }
    return grid;
}

// The Wood_Box eats neighbouring Slimes; the Slime's last words are `lastWords`.
Json SlimeEaterWithLastWords(const Json& lastWords) {
    // A single name in inner braces becomes an array of one, which is the form the list of items
    // to remove needs.
    return Json{
        {"Wood_Box", {{"SpinEvent", {{"class", "SpinEvent_Remove_NearItem"}, {"RemoveItems", {"Slime"}}}}}},
        {"Slime", {{"DestroyEvent", lastWords}}}};
}

// Keeps the order of HaveItems, so comparing with a list checks both what is owned and the order
// it was added in.
std::vector<int> OwnedIds(const Json& run) {
    std::vector<int> ids;
    for (const Json& item : run["HaveItems"]) ids.push_back(item["item"].get<int>());
    return ids;
}

TEST(ScenarioExamplesTest, ScheduleTenTenFifteenAtSpinTen) {
    const Json report = PlayJson(Json::parse(R"({"balance": {"Stage_Turn_List": [10, 10, 15],
        "DifficultyData": {"Easy": {"Stage_Tax_GoldList": [100, 200, 300]}}}, "run": {"SpinCount": 9},
        "grid": [{"item": "Coin", "x": 0, "y": 0}]})"));
    const Json& spin = report["spins"][0];
    EXPECT_EQ(report["run"]["SpinCount"], 10);
    EXPECT_EQ(spin["opened"], "PayTax");
    // Spin 10 closes the first period, so the amount is the first entry of the gold list. The
    // spins_to_tax value of 10 is the length of the next period.
    EXPECT_EQ(spin["tax_gold"], 100);  // instalment 0
    EXPECT_EQ(spin["turn"], 1);
    EXPECT_EQ(spin["spins_to_tax"], 10);
    EXPECT_EQ(spin["last"], false);
    // With the default policy the payment stays open, and the item offer that would follow a
    // payment is not made.
    EXPECT_FALSE(spin.contains("offer"));
}

TEST(ScenarioExamplesTest, ANewHardRunOwnsOneSpaceItemBesideTheStartItems) {
    // The order matters, since OwnedIds is compared as a list: the job's own items first, and the
    // extra item of a Hard run after them.
    const std::vector<int> adventurer{static_cast<int>(Item::Adventurer), static_cast<int>(Item::Coin),
                                      static_cast<int>(Item::Slime), static_cast<int>(Item::Key),
                                      static_cast<int>(Item::Wood_Box)};
    for (const char* difficulty : {"Easy", "Hard"}) {
        const Json report = PlayJson({{"start", true}, {"difficulty", difficulty}, {"spins", 0}});
        std::vector<int> expected = adventurer;
        if (std::string(difficulty) == "Hard") expected.push_back(static_cast<int>(Item::SpaceItem));
        EXPECT_EQ(OwnedIds(report["run"]), expected) << difficulty;
        EXPECT_EQ(report["start"]["opened"], Json::parse(R"(["StartStory", "TaxGreeting"])")) << difficulty;
        EXPECT_EQ(report["run"]["HaveTreasures"].size(), 1u);
        EXPECT_TRUE(report["run"]["ExperienceCount"].empty()) << "start content counts no experience";
    }
}

TEST(ScenarioExamplesTest, AResumedRunReopensItsSavedOfferWithoutANewDraw) {
    // The items are saved as numbers, while the report's offer names them.
    const Json saved = {static_cast<int>(Item::Pig), static_cast<int>(Item::Wood)};
    const Json report =
        PlayJson({{"start", true},
                  {"spins", 0},
                  {"owned", {{{"item", "Key"}}}},
                  {"run", {{"SpinCount", 4}, {"State", 1}, {"StateData", {{"Select_Item", saved}}}}}});
    EXPECT_EQ(report["start"]["opened"], Json::parse(R"(["SelectItem"])"));
    EXPECT_EQ(report["start"]["offer"], Json::parse(R"(["Pig", "Wood"])"));
    EXPECT_EQ(report["run"]["StateData"]["Select_Item"], saved);
}

TEST(ScenarioExamplesTest, ThreeRemovalTokensAddNoItemNoExperienceAndNoLog) {
    const Json lastWords = {{"class", "DestroyEvent_Add_Item"},
                            {"AddItems", {"RemoveItem", "RemoveItem", "RemoveItem"}}};
    const Json report = PlayJson(
        {{"items", SlimeEaterWithLastWords(lastWords)}, {"grid", {At("Wood_Box", 0, 0), At("Slime", 1, 0)}}});
    const Json& run = report["run"];
    // The eaten Slime would add three items, but each one is a token and raises the Remove_Item
    // counter instead. The box is the one item left, and the Slime counts as one removal.
    EXPECT_EQ(run["Remove_Item"], 3);
    EXPECT_EQ(OwnedIds(run), (std::vector<int>{static_cast<int>(Item::Wood_Box)}));
    EXPECT_FALSE(run["ExperienceCount"].contains("Item_Add"));
    EXPECT_EQ(run["ExperienceCount"]["Item_Remove"], 1);
    EXPECT_FALSE(run["LogData"]["Game_AddItems"].contains("RemoveItem"));
    // A token finds no slot, so like any item without one it flies in from the destroyed slot.
    EXPECT_EQ(report["spins"][0]["items"].size(), 3u);
    EXPECT_EQ(report["spins"][0]["items"][0], Json::parse(R"({"item": "RemoveItem", "x": 1, "y": 0})"));
}

// All 20 visible slots are taken, so the added Key finds no place in the grid. It is still owned
// and counted, and its entry carries the slot of the box that added it, (2, 1).
TEST(ScenarioExamplesTest, AnItemAddedToAFullGridIsOwnedAndFliesInFromItsSource) {
    const Json items = {
        {"Wood_Box", {{"SpinEvent", {{"class", "SpinEvent_AddItem"}, {"AddItems", {"Key"}}}}}}};
    const Json report = PlayJson({{"items", items}, {"grid", FullGrid("Coin", {At("Wood_Box", 2, 1)})}});
    const Json& spin = report["spins"][0];
    EXPECT_EQ(spin["items"], Json::parse(R"([{"item": "Key", "x": 2, "y": 1}])"));
    for (const Json& column : spin["grid"]) {
        // The slots can be indexed without a null check because the grid is full and nothing in
        // this scenario destroys an item.
        for (const Json& slot : column) EXPECT_NE(slot["item"], "Key");
    }
    const std::vector<int> owned = OwnedIds(report["run"]);
    // The 20 items of the grid and the new Key, which is appended at the end.
    ASSERT_EQ(owned.size(), 21u);
    EXPECT_EQ(owned.back(), static_cast<int>(Item::Key));
    EXPECT_EQ(report["run"]["ExperienceCount"]["Item_Add"], 1);
}

TEST(ScenarioExamplesTest, ATreasureAlreadyOwnedIsNotAddedAgain) {
    // The Slime's last words give a treasure the run already has. The list must stay at one entry,
    // and no addition may be counted.
    const Json lastWords = {{"class", "DestroyEvent_Add_Relic"}, {"AddTreasure", "Bandits"}};
    const Json report = PlayJson({{"items", SlimeEaterWithLastWords(lastWords)},
                                  {"owned_treasures", {{{"treasure", "Bandits"}}}},
                                  {"grid", {At("Wood_Box", 0, 0), At("Slime", 1, 0)}}});
    EXPECT_EQ(report["run"]["HaveTreasures"].size(), 1u);
    EXPECT_FALSE(report["run"]["ExperienceCount"].contains("Treasure_Add"));
}

TEST(ScenarioExamplesTest, GuaranteedRaritiesFromLastWordsLeadTheNextOffer) {
    // Each guaranteed position uses up one of the Count: with 1 the first position is Epic, with 2
    // the first two are. The remaining positions are drawn freely and are not checked.
    for (const int count : {1, 2}) {
        const Json lastWords = {
            {"class", "DestroyEvent_Next_Add_Must_Rare"}, {"rare", "Epic"}, {"Count", count}};
        const Json report = PlayJson({{"items", SlimeEaterWithLastWords(lastWords)},
                                      {"grid", {At("Wood_Box", 0, 0), At("Slime", 1, 0)}}});
        const Json& spin = report["spins"][0];
        ASSERT_EQ(spin["offer"].size(), 3u);
        for (int i = 0; i < count; ++i) EXPECT_EQ(spin["offer_rare"][i], "Epic") << count;
        // Two guaranteed positions of the same rarity must still show two different items.
        EXPECT_NE(spin["offer"][0], spin["offer"][1]);
    }
}

// A position for the box and the number of slots that touch it, diagonals included.
struct NeighbourCase {
    int x;
    int y;
    int neighbours;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter. Without
// it the parameter would be printed as raw bytes.
void PrintTo(const NeighbourCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ")";
}

// Adds nothing of its own. TEST_P needs a class that carries the parameter type.
class NeighbourExampleTest : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourExampleTest, ABoxAmongSlimesCountsEveryNeighbourOnce) {
    // Every neighbour is a Slime, so the box earns 1 + 1 per neighbour the grid gives it.
    const NeighbourCase& c = GetParam();
    // The Slimes pay 0, so the credited sum is the box's gold alone. A neighbour that was missed
    // or counted twice would change both numbers checked below.
    const Json items = {
        {"Wood_Box",
         {{"SpinGold", 1},
          {"SpinEvent", {{"class", "SpinEvent_Near_Item_Gold"}, {"NearItems", {"Slime"}}, {"AddGold", 1}}}}},
        {"Slime", {{"SpinGold", 0}}}};
    const Json report = PlayJson({{"items", items}, {"grid", FullGrid("Slime", {At("Wood_Box", c.x, c.y)})}});
    EXPECT_EQ(report["spins"][0]["slot_gold"][c.x][c.y], 1 + c.neighbours);
    EXPECT_EQ(report["spins"][0]["credited"], 1 + c.neighbours);
}

// The corners (0, 0) and (4, 3) have 3 neighbours, the edge (0, 1) has 5 and the inner slot (2, 1)
// has 8. For the inner slot the box must earn 1 + 8 = 9.
INSTANTIATE_TEST_SUITE_P(Positions, NeighbourExampleTest,
                         ::testing::Values(NeighbourCase{0, 0, 3}, NeighbourCase{2, 1, 8},
                                           NeighbourCase{0, 1, 5}, NeighbourCase{4, 3, 3}));

// A row runs across the five columns at the same y. Apart from the box itself that leaves four
// Slimes at 10 each, 40 in all. If a row meant a column, the three other slots would give 30.
TEST(ScenarioExamplesTest, TheRowOfTwoOneHoldsFourOtherSlots) {
    const Json items = {
        {"Wood_Box",
         {{"SpinGold", 0},
          {"SpinEvent", {{"class", "SpinEvent_Row_Item_Gold"}, {"Items", {"Slime"}}, {"AddGold", 10}}}}},
        {"Slime", {{"SpinGold", 0}}}};
    const Json report = PlayJson({{"items", items}, {"grid", FullGrid("Slime", {At("Wood_Box", 2, 1)})}});
    EXPECT_EQ(report["spins"][0]["credited"], 40);
}

TEST(ScenarioExamplesTest, ThirtyOwnedItemsPlaceTwentyFiveAndTheHiddenOnesKeepTheirTurns) {
    Json owned = Json::array();
    // Thirty items are more than the 25 physical slots, so some cannot be placed at all, whatever
    // the draws.
    for (int i = 0; i < 30; ++i) owned.push_back({{"item", "Coin"}});
    const Json report = PlayJson({{"items", {{"Coin", {{"SpinGold", 3}}}}}, {"owned", owned}});
    EXPECT_EQ(report["spins"][0]["credited"], 60);  // 20 visible of the 25 placed
    int counted = 0;
    // Which coins are visible depends on the draws, so the turns are summed instead of checked one
    // by one. Each of the 20 visible coins adds 1.
    for (const Json& item : report["run"]["HaveItems"]) counted += item["TurnIndex"].get<int>();
    EXPECT_EQ(counted, 20) << "the five outside the window and the five not placed keep TurnIndex 0";
}

TEST(ScenarioExamplesTest, ADestroyedItemsSlotStillPaysItsGold) {
    // The Slime puts 5 on its slot (a roll below 1 always hits 100 %), then the box eats it.
    const Json items = {
        {"Slime",
         {{"SpinGold", 1},
          {"SpinEvent", {{"class", "SpinEvent_Add_Percent_Gold"}, {"Percent", 100}, {"PlusGold", 5}}}}},
        {"Wood_Box",
         {{"SpinGold", 1},
          {"SpinEvent", {{"class", "SpinEvent_Remove_NearItem"}, {"RemoveItems", {"Slime"}}}}}}};
    // The Slime stands in column 0 and acts before the box in column 1, so its gold is on the slot
    // before it is eaten.
    const Json report =
        PlayJson({{"draws", {0}}, {"items", items}, {"grid", {At("Slime", 0, 0), At("Wood_Box", 1, 0)}}});
    const Json& spin = report["spins"][0];
    EXPECT_EQ(spin["grid"][0][0], nullptr);
    // The emptied slot pays the 5 put on it but not the Slime's own SpinGold of 1, as the item is
    // gone when the gold is collected. With the box's 1 that makes 6.
    EXPECT_EQ(spin["gold"], Json::parse(R"([{"gold": 5, "x": 0, "y": 0}, {"gold": 1, "x": 1, "y": 0}])"));
    EXPECT_EQ(spin["credited"], 6);
}

TEST(ScenarioExamplesTest, NoGoldMakesNoEntryAndNegativeGoldAnEntryOfItsOwn) {
    const Json items = {{"Slime", {{"SpinGold", 0}}}, {"Key", {{"SpinGold", -3}}}};
    const Json none = PlayJson({{"items", items}, {"grid", {At("Slime", 0, 0)}}});
    EXPECT_TRUE(none["spins"][0]["gold"].empty());
    EXPECT_EQ(none["spins"][0]["credited"], 0);
    // A spin that pays nothing still counts as a normal spin and goes on to the item offer.
    EXPECT_EQ(none["spins"][0]["opened"], "SelectItem");
    const Json negative = PlayJson({{"items", items}, {"grid", {At("Slime", 0, 0), At("Key", 1, 2)}}});
    EXPECT_EQ(negative["spins"][0]["gold"], Json::parse(R"([{"gold": -3, "x": 1, "y": 2}])"));
    // Negative gold is credited like any other. The run starts with 0, and the money is allowed to
    // drop below that.
    EXPECT_EQ(negative["run"]["GameMoney"], -3);
}

// One factor with the draw used for it. The rarities may be fewer than three: only the leading
// positions that the case settles are listed.
struct FactorCase {
    const char* name;
    float MultipleValue;  // of the one Add_RarePercent item; 1 changes nothing
    float draw;           // the first position's rarity draw
    std::vector<std::string> rarities;
};

void PrintTo(const FactorCase& c, std::ostream* out) {
    *out << c.name;
}

// Carries the parameter for TEST_P and holds no state.
class RarityFactorExampleTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(RarityFactorExampleTest, TheSpinsFactorsWeighTheNextOffer) {
    // Weights 70, 25, 4.5, 0.5: a draw of 0.6 lands on 60 (Normal) plainly, on 78 of 130 (Rare)
    // with Rare, Epic and Unique doubled.
    const FactorCase& c = GetParam();
    const Json items = {
        {"Slime",
         {{"SpinEvent", {{"class", "SpinEvent_Add_RarePercent"}, {"MultipleValue", c.MultipleValue}}}}}};
    const Json balance = {
        {"Stage_ItemRare_Gacha_Percent", {{{"Normal", 70}, {"Rare", 25}, {"Epic", 4.5}, {"Unique", 0.5}}}}};
    // The first spin has a grid and needs no draws for the reels, so the given draws go to the
    // first position of the offer: its rarity, then its entry. Later positions fall back on the
    // seeded generator.
    const Json report = PlayJson(
        {{"draws", {c.draw, 0}}, {"items", items}, {"balance", balance}, {"grid", {At("Slime", 0, 0)}}});
    const Json& rarities = report["spins"][0]["offer_rare"];
    ASSERT_EQ(rarities.size(), 3u);
    // The loop runs over the expected rarities, not over the offer, so positions the case leaves
    // open are not compared.
    for (size_t i = 0; i < c.rarities.size(); ++i) EXPECT_EQ(rarities[i], c.rarities[i]) << i;
    EXPECT_TRUE(report["run"]["MultipleRarePercet"].empty()) << "used up by the offer";
}

// Plain: 0.6 of 100 is 60, within Normal's 70. Doubled: the weights are 70, 50, 9 and 1, and 78
// falls into Rare's stretch from 70 to 120. Zero: Normal alone keeps a weight, so even a draw of
// 1.0, and the two free positions after it, must give Normal.
INSTANTIATE_TEST_SUITE_P(Factors, RarityFactorExampleTest,
                         ::testing::Values(FactorCase{"Plain", 1.0f, 0.6f, {"Normal"}},
                                           FactorCase{"Doubled", 2.0f, 0.6f, {"Rare"}},
                                           FactorCase{"Zero", 0.0f, 1.0f, {"Normal", "Normal", "Normal"}}),
                         [](const ::testing::TestParamInfo<FactorCase>& info) {
                             // The case's name becomes part of the test's name, so it has to be
                             // unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

TEST(ScenarioExamplesTest, OffersHoldNoTokenNoRepeatAndOnlyTheRunsJobItems) {
    // The content is loaded a second time, apart from the runner, so that the offered names can be
    // checked against the item records themselves.
    const ContentLoadResult content = ContentLoader::Load(ContentLoader::DefaultFolder(), GameEffects());
    ASSERT_TRUE(content.errors.empty());
    const Json report =
        PlayJson(Json::parse(R"({"job": "Priest", "seed": 5, "spins": 40, "offer": "take-first",
        "balance": {"Stage_Turn_List": [100]}, "owned": [{"item": "Coin"}]})"));
    ASSERT_EQ(report["spins"].size(), 40u);
    std::set<std::string> offered;
    for (const Json& spin : report["spins"]) {
        const Json& offer = spin["offer"];
        ASSERT_EQ(offer.size(), 3u);
        std::set<std::string> distinct;
        for (const Json& name : offer) {
            const Item item = *ParseEnum<Item>(name.get<std::string>());
            EXPECT_NE(item, Item::SpinItem);
            EXPECT_NE(item, Item::RemoveItem);
            EXPECT_NE(item, Item::SpaceItem);
            const ItemData& record = content.content->Items.GetItemData(item);
            EXPECT_TRUE(record.GachaFlag) << name;
            // An item without a job limit may be offered in any run. One with a limit may be
            // offered only if the limit is this run's job.
            EXPECT_TRUE(!record.JobLimitFlag || record.JobLimit.job == Job::Priest) << name;
            distinct.insert(name.get<std::string>());
            offered.insert(name.get<std::string>());
        }
        // Repeats within one offer would make the set smaller than three. The other set gathers
        // names over the whole run and may see the same name many times.
        EXPECT_EQ(distinct.size(), 3u);
    }
    EXPECT_GT(offered.size(), 20u) << "the offers vary";
    // Items already owned (the taken ones) may be offered again.
    std::set<int> owned;
    size_t again = 0;
    for (const Json& spin : report["spins"]) {
        for (const Json& name : spin["offer"]) {
            // Ownership is looked up before this spin's item is added, so an item counts as
            // offered again only if an earlier spin took it.
            if (owned.count(ToInt(*ParseEnum<Item>(name.get<std::string>())))) ++again;
        }
        // The take-first policy takes entry 0 of each offer, so the owned set can be rebuilt from
        // the report.
        owned.insert(ToInt(*ParseEnum<Item>(spin["offer"][0].get<std::string>())));
    }
    EXPECT_GT(again, 0u);
}

// A scenario that must be refused, with the text its error has to contain. That is usually the
// path of the bad value, with list positions counted from 0.
struct BadScenario {
    const char* scenario;
    const char* key;  // the message must name it
};

// Names the case by the key it is about.
void PrintTo(const BadScenario& scenario, std::ostream* out) {
    *out << scenario.key;
}

class BadScenarioTest : public ::testing::TestWithParam<BadScenario> {};

TEST_P(BadScenarioTest, IsRefusedWithTheKeyNamed) {
    const ScenarioResult result = ScenarioRunner::RunText(GetParam().scenario);
    // Mistakes in the input give exit code 2, whether the JSON is cut off, a key is unknown or a
    // value is out of range.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.error.find(GetParam().key), std::string::npos) << result.error;
}

// Besides misspelled names and wrong types, the cases cover limits: x ends at 4, so 5 is refused;
// a draw of 1.5 lies above 1; before_spin 4 comes after the last of 2 spins; a quest Count of 0 is
// too small. Others clash with another entry, such as two items on one slot or the same treasure
// owned twice. When changing a message, keep the path in it, since these tests search for it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadScenarioTest,
    ::testing::Values(
        BadScenario{R"({"grid": [)", "malformed JSON"}, BadScenario{R"([1, 2])", "scenario"},
        BadScenario{R"({"spin": 3})", "spin"},
        BadScenario{R"({"grid": [{"item": "Slim", "x": 0, "y": 0}]})", "grid[0].item"},
        BadScenario{R"({"grid": [{"item": "Slime", "x": 5, "y": 0}]})", "grid[0].x"},
        BadScenario{R"({"grid": [{"item": "Slime", "x": 0}]})", "grid[0].y"},
        BadScenario{R"({"grid": [{"item": "Slime", "x": 1, "y": 2}, {"item": "Key", "x": 1, "y": 2}]})",
                    "grid[1]"},
        BadScenario{R"({"owned": [{"item": "SpinItem"}]})", "owned[0].item"},
        BadScenario{R"({"offgrid": [{"item": "Pig", "x": 1}]})", "offgrid[0].x"},
        BadScenario{R"({"draws": [0.5, 1.5]})", "draws[1]"}, BadScenario{R"({"seed": "one"})", "seed"},
        BadScenario{R"({"spins": 2, "acquire": [{"before_spin": 4, "treasure": "Bandits"}]})",
                    "acquire[0].before_spin"},
        BadScenario{R"({"acquire": [{"before_spin": 1, "treasure": "Bandit"}]})", "acquire[0].treasure"},
        BadScenario{R"({"add_items": [{"before_spin": 1}]})", "add_items[0].item"},
        BadScenario{R"({"remove": [{"before_spin": 1, "items": "Slime"}]})", "remove[0].items"},
        BadScenario{R"({"offer": {"redraw": "all", "then": "skip"}})", "offer.redraw"},
        BadScenario{R"({"offer": {"redraw": 1, "then": "take-last"}})", "then"},
        BadScenario{R"({"items": {"Slimey": {"SpinGold": 2}}})", "items.Slimey"},
        BadScenario{R"({"items": {"Slime": {"SpinGoldd": 2}}})", "SpinGoldd"},
        BadScenario{R"({"items": {"Slime": {"SpinEvent": {"class": "SpinEvent_Nope"}}}})", "items.Slime"},
        BadScenario{R"({"treasures": {"Bandits": {"Rare": "Legendary"}}})", "treasures.Bandits"},
        BadScenario{R"({"balance": {"Stage_Turn_List": "ten"}})", "Stage_Turn_List"},
        BadScenario{R"({"run": {"GameMony": 3}})", "run.GameMony"},
        BadScenario{R"({"run": {"GameMoney": "lots"}})", "GameMoney"},
        BadScenario{R"({"job": "Knight"})", "job"}, BadScenario{R"({"difficulty": "Brutal"})", "difficulty"},
        BadScenario{R"({"owned_treasures": [{"treasure": "Bandits"}, {"treasure": "Bandits"}]})",
                    "owned_treasures[1].treasure"},
        BadScenario{R"({"offer": "take-last"})", "offer"}, BadScenario{R"({"tax": "borrow"})", "tax"},
        BadScenario{R"({"treasure_offer": "take-all"})", "treasure_offer"},
        BadScenario{R"({"spins": -1})", "spins"}, BadScenario{R"({"start": "yes"})", "start"},
        BadScenario{R"({"start": true, "owned": [{"item": "Coin"}]})", "run.SpinCount"},
        BadScenario{R"({"content": "/nonexistent/folder"})", "content"},
        BadScenario{R"({"end": "resign"})", "end"}, BadScenario{R"({"now": "yesterday"})", "now"},
        BadScenario{R"({"quests": {"Nothing": {}}})", "quests.Nothing"},
        BadScenario{R"({"quests": {"Spin": {"PlusEXP": "lots"}}})", "quests.Spin"},
        BadScenario{R"({"quests": {"Spin": {"QuestEventBase": {"class": "QuestEvent_Spin", "Count": 0}}}})",
                    "quests.Spin.QuestEventBase.Count"}));

// A run given up after five spins on Normal: 5 spins and 2 items counted are 7 experience, x 1.25
// is 8.75 and pays 8; the spin quest held at 46 of 50 is capped at 50 and paid in the same results.
// With a clock, going back to the intro draws the day's quests.
TEST(ScenarioRunnerTest, AGivenUpRunPlaysItsResultsAndPaysACappedQuest) {
    const std::string scenario = R"({"job": "Adventurer", "difficulty": "Normal", "spins": 5, "end": "quit",
        "grid": [{"item": "Coin", "x": 0, "y": 0}],
        "run": {"SpinCount": 1, "ExperienceCount": {"Item_Add": 2}},
        "quests": {"Spin": {"PlusEXP": 30, "QuestEventBase": {"class": "QuestEvent_Spin", "Count": 50}}},
        "profile": {"PlayCount": 3, "PlayerQuestData": {"QuestTime": "2026-12-24T08:00:00",
            "Quests": [{"quest": "Spin", "Count": 46, "RefreshFlag": false},
                       {"quest": "Add_Meat", "Count": 0, "RefreshFlag": false}]}}})";
    // The same scenario is played without a clock and with one set to the day after QuestTime. The
    // outcome of the run must not depend on it; only the quests held afterwards do.
    for (const char* now : {"", "2026-12-25T09:30:00"}) {
        SCOPED_TRACE(now);
        Json json = Json::parse(scenario);
        // Without a clock the key is left out altogether, because a text that is not a date would
        // be refused.
        if (*now != '\0') json["now"] = now;
        const ScenarioResult result = ScenarioRunner::Run(json);
        ASSERT_EQ(result.exitCode, 0) << result.error;
        const Json& report = result.output;
        ASSERT_TRUE(report.contains("results"));
        const Json& results = report["results"];
        EXPECT_EQ(results["story"], "fail");
        const Json lines = Json::parse(R"([{"act": "Item_Add", "count": 2, "exp": 2},
            {"act": "Spin", "count": 5, "exp": 5}])");
        EXPECT_EQ(results["lines"], lines);
        // Five spins on top of 46 make 51, which is capped at the quest's 50 and so pays it.
        // Add_Meat made no progress and has no line.
        const Json quests = Json::parse(R"([{"quest": "Spin", "before": 46, "after": 50, "paid": true}])");
        EXPECT_EQ(results["quests"], quests);
        EXPECT_EQ(results["quest_exp"], 30);
        EXPECT_EQ(results["bonus"], "Normal");
        EXPECT_EQ(results["total"], 8 + 30);
        EXPECT_EQ(results["level_before"], 1);
        // The run as it ended, not as the results reset it.
        EXPECT_EQ(report["run"]["SpinCount"], 6);
        // The process-wide run is back to what it was before the scenario, so the 6 spins exist in
        // the report alone.
        EXPECT_EQ(StageGameManager::AccessGameData().SpinCount, 0);
        const Json& profile = report["profile"];
        // The job had no experience before, so it ends with the whole total: 8 from the run and 30
        // from the quest.
        EXPECT_EQ(profile["JobExperience"]["Adventurer"], 38);
        EXPECT_EQ(profile["PlayCount"], 4);
        const Json& held = profile["PlayerQuestData"]["Quests"];
        if (*now == '\0') {
            EXPECT_FALSE(results.contains("quests_drawn"));
            // The paid Spin quest has left the list, and Add_Meat remains. With no clock there is
            // no new day and nothing is drawn.
            ASSERT_EQ(held.size(), 1u);
            EXPECT_EQ(held[0]["quest"], static_cast<int>(Quest::Add_Meat));
        } else {
            EXPECT_EQ(results["quests_drawn"], true);
            // The new day's draw brings the list back to three and moves QuestTime to the given
            // clock.
            EXPECT_EQ(held.size(), 3u);
            EXPECT_EQ(profile["PlayerQuestData"]["QuestTime"], now);
        }
    }
}

// A run that goes on has no results; one lost at the tax plays them without being given up.
TEST(ScenarioRunnerTest, OnlyAnEndedRunHasResults) {
    const Json going = Play(R"({"spins": 2, "grid": [{"item": "Coin", "x": 0, "y": 0}]})");
    EXPECT_FALSE(going.contains("results"));
    // The money goes from -20 to -10 with the first spin, too little for the 4 due. The loss ends
    // the run by itself, so no end key is needed for the results to appear.
    const Json lost = Play(std::string("{") + kShortDebt + R"(, "difficulty": "Easy", "tax": "pay",
        "run": {"GameMoney": -20}, "spins": 5})");
    ASSERT_EQ(lost["spins"].back()["tax"]["outcome"], "over");
    ASSERT_TRUE(lost.contains("results"));
    EXPECT_EQ(lost["results"]["story"], "fail");
    EXPECT_EQ(lost["results"]["bonus"], nullptr);
    EXPECT_EQ(lost["results"]["total"], 1);  // the one spin; Easy has no bonus
    EXPECT_EQ(lost["run"]["State"], static_cast<int>(GameState::PayTax));
    // No profile was given, so the count starts at 0, and the results add the finished run.
    EXPECT_EQ(lost["profile"]["PlayCount"], 1);
}

TEST(ScenarioCommandTest, PrintsTheReportAndRefusesBadFiles) {
    const TempFolder folder;
    const std::string file =
        folder.Write("one.json", R"({"grid": [{"item": "Coin", "x": 0, "y": 0}]})").string();
    // The streams are shared by all the calls below and not cleared in between. Each later check
    // therefore looks for a text that belongs to its own case.
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> play{"scenario", file};
    ASSERT_EQ(RunLab(play, out, err), 0) << err.str();
    EXPECT_EQ(Json::parse(out.str())["spins"].size(), 1u);

    const std::string bad =
        folder.Write("bad.json", R"({"grid": [{"item": "Coin", "x": 9, "y": 0}]})").string();
    const std::vector<std::string> refused{"scenario", bad};
    // A column of 9 lies outside the grid. The command passes on the runner's exit code and prints
    // the path of the bad value.
    EXPECT_EQ(RunLab(refused, out, err), 2);
    EXPECT_NE(err.str().find("grid[0].x"), std::string::npos);
    const std::vector<std::string> missing{"scenario", "/nonexistent/scenario.json"};
    // A scenario file that cannot be opened also gives 2, and the message names the path. A
    // missing file argument, checked last, gives the same code.
    EXPECT_EQ(RunLab(missing, out, err), 2);
    EXPECT_NE(err.str().find("/nonexistent/scenario.json"), std::string::npos);
    const std::vector<std::string> none{"scenario"};
    EXPECT_EQ(RunLab(none, out, err), 2);
}

}  // namespace
