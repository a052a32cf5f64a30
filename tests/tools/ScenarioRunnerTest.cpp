#include "tools/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run/StageGameManager.h"
#include "tests/support/TempFolder.h"
#include "tools/Lab.h"

namespace {

// Runs a scenario that must play; the report.
Json Play(const std::string& scenario) {
    const ScenarioResult result = ScenarioRunner::RunText(scenario);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    return result.output;
}

// The shipped items have no effects; these scenarios give the ones they need.
constexpr const char* kBoxLooksForSlimes =
    R"("items": {"Wood_Box": {"SpinGold": 1, "SpinEvent": {"class": "SpinEvent_Near_Item_Gold",
        "SelfEffect": "Heart", "NearItems": ["Slime", "Key"], "TargetEffect": "Blade", "AddGold": 2}},
        "Slime": {"SpinGold": 1}, "Key": {"SpinGold": 1}, "Coin": {"SpinGold": 1}})";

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
    EXPECT_EQ(spin["grid"][3][2]["TurnIndex"], 5);
    EXPECT_EQ(spin["grid"][0][0], nullptr);
    // The gold list in scan order, column by column.
    const Json expectedGold = Json::parse(R"([{"gold": 1, "x": 1, "y": 0}, {"gold": 7, "x": 2, "y": 1},
        {"gold": 1, "x": 2, "y": 2}, {"gold": 1, "x": 3, "y": 1}, {"gold": 1, "x": 3, "y": 2},
        {"gold": 1, "x": 4, "y": 1}])");
    EXPECT_EQ(spin["gold"], expectedGold);
    EXPECT_EQ(report["run"]["GameMoney"], 12);
}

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
    EXPECT_EQ(report["spins"][0]["credited"], 60);
    int shown = 0;
    for (const Json& column : report["spins"][0]["grid"]) {
        for (const Json& slot : column) shown += slot.is_null() ? 0 : 1;
    }
    EXPECT_EQ(shown, 20);
}

TEST(ScenarioRunnerTest, TheSpinThatReachesATaxTurnEndsTheScenario) {
    const Json report = Play(R"({"balance": {"Stage_Turn_List": [10, 10, 15]}, "run": {"SpinCount": 8},
        "spins": 5, "owned": [{"item": "Coin"}]})");
    ASSERT_EQ(report["spins"].size(), 2u);
    EXPECT_EQ(report["spins"][0]["opened"], "SelectItem");
    EXPECT_EQ(report["spins"][0]["offer"].size(), 3u);
    EXPECT_EQ(report["spins"][1]["opened"], "PayTax");
    EXPECT_EQ(report["spins"][1]["last"], false);
    EXPECT_EQ(report["run"]["SpinCount"], 10);
    EXPECT_EQ(report["run"]["State"], static_cast<int>(GameState::PayTax));
}

TEST(ScenarioRunnerTest, TheLastInstalmentIsReported) {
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
    ASSERT_EQ(report["spins"].size(), 2u);
    const Json& first = report["spins"][0];
    EXPECT_EQ(first["opened"], "PayTax");
    EXPECT_EQ(first["tax"], Json::parse(R"({"amount": 4, "outcome": "paid"})"));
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
    EXPECT_EQ(report["run"]["HaveTreasures"][0]["treasure"],
              static_cast<int>(*ParseEnum<Treasure>(first["treasure_offer"][0].get<std::string>())));
}

TEST(ScenarioRunnerTest, AnUnpayableInstalmentWithoutAdvertisementsIsGameOver) {
    const Json report = Play(std::string("{") + kShortDebt + R"(, "tax": "pay", "run": {"GameMoney": -20},
        "spins": 5})");
    ASSERT_EQ(report["spins"].size(), 1u);
    EXPECT_EQ(report["spins"][0]["tax"], Json::parse(R"({"amount": 4, "outcome": "over"})"));
    EXPECT_FALSE(report["spins"][0].contains("treasure_offer"));
    EXPECT_EQ(report["run"]["State"], static_cast<int>(GameState::PayTax));
}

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
    EXPECT_NE(offer[1], offer[2]);
    // Taken: owned from now on, back to the saved phase Main.
    ASSERT_EQ(report["run"]["HaveItems"].size(), 2u);
    EXPECT_EQ(report["run"]["HaveItems"][1]["item"], static_cast<int>(Item::Coin));
    EXPECT_EQ(report["run"]["State"], static_cast<int>(GameState::Main));
}

TEST(ScenarioRunnerTest, OwnedItemsAreAppendedGridOffgridOwnedAndOffgridSitsTheFirstSpinOut) {
    const Json report = Play(R"({"grid": [{"item": "Key", "x": 0, "y": 0}], "offgrid": [{"item": "Pig",
        "TurnIndex": 7}], "owned": [{"item": "Slime"}], "owned_treasures": [{"treasure": "Bandits", "Turn": 3}],
        "spins": 2})");
    const Json& owned = report["run"]["HaveItems"];
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0]["item"], static_cast<int>(Item::Key));
    EXPECT_EQ(owned[1]["item"], static_cast<int>(Item::Pig));
    EXPECT_EQ(owned[2]["item"], static_cast<int>(Item::Slime));
    // The pig was off the grid in spin 1; in spin 2 at most one turn was added.
    EXPECT_LE(owned[1]["TurnIndex"].get<int>(), 8);
    EXPECT_GE(owned[1]["TurnIndex"].get<int>(), 7);
    for (const Json& column : report["spins"][0]["grid"]) {
        for (const Json& slot : column) EXPECT_TRUE(slot.is_null() || slot["item"] != "Pig");
    }
    EXPECT_EQ(report["run"]["HaveTreasures"][0]["Turn"], 5);
}

TEST(ScenarioRunnerTest, ASeedReproducesTheWholeRun) {
    const std::string scenario = R"({"seed": 77, "spins": 4, "offer": "take-first",
        "owned": [{"item": "Coin"}, {"item": "Slime"}, {"item": "Key"}]})";
    const Json first = Play(scenario);
    EXPECT_EQ(Play(scenario), first);
    EXPECT_NE(Play(R"({"seed": 78, "spins": 4, "offer": "take-first",
        "owned": [{"item": "Coin"}, {"item": "Slime"}, {"item": "Key"}]})"),
              first);
}

TEST(ScenarioRunnerTest, ThePlayLeavesTheProcessAsItFoundIt) {
    StageGameManager::AccessGameData().GameMoney = 1234;
    Play(R"({"grid": [{"item": "Coin", "x": 1, "y": 1}]})");
    EXPECT_EQ(StageGameManager::AccessGameData().GameMoney, 1234);
    StageGameManager::AccessGameData() = StageGameData();
}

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
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.error.find(GetParam().key), std::string::npos) << result.error;
}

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
        BadScenario{R"({"spins": -1})", "spins"},
        BadScenario{R"({"content": "/nonexistent/folder"})", "content"}));

TEST(ScenarioCommandTest, PrintsTheReportAndRefusesBadFiles) {
    const TempFolder folder;
    const std::string file =
        folder.Write("one.json", R"({"grid": [{"item": "Coin", "x": 0, "y": 0}]})").string();
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> play{"scenario", file};
    ASSERT_EQ(RunLab(play, out, err), 0) << err.str();
    EXPECT_EQ(Json::parse(out.str())["spins"].size(), 1u);

    const std::string bad =
        folder.Write("bad.json", R"({"grid": [{"item": "Coin", "x": 9, "y": 0}]})").string();
    const std::vector<std::string> refused{"scenario", bad};
    EXPECT_EQ(RunLab(refused, out, err), 2);
    EXPECT_NE(err.str().find("grid[0].x"), std::string::npos);
    const std::vector<std::string> missing{"scenario", "/nonexistent/scenario.json"};
    EXPECT_EQ(RunLab(missing, out, err), 2);
    EXPECT_NE(err.str().find("/nonexistent/scenario.json"), std::string::npos);
    const std::vector<std::string> none{"scenario"};
    EXPECT_EQ(RunLab(none, out, err), 2);
}

}  // namespace
