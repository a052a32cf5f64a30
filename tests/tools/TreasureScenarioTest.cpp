// Worked examples of the treasure rules as scenario files (tests/tools/scenarios), played through
// the scenario runner as an author would play them with `reeldebt-lab scenario FILE.json`.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/ScenarioReport.h"

namespace {

struct TreasureScenario {
    const char* file;
    ReportValues expected;
};

void PrintTo(const TreasureScenario& c, std::ostream* out) {
    *out << c.file;
}

std::string ReadScenario(const char* file) {
    const char* source = std::getenv("REELDEBT_SOURCE_DIR");
    const std::filesystem::path path =
        std::filesystem::path(source ? source : ".") / "tests/tools/scenarios" / file;
    std::ifstream stream(path);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

class TreasureScenarioTest : public testing::TestWithParam<TreasureScenario> {};

TEST_P(TreasureScenarioTest, PlaysAsAuthored) {
    const std::string text = ReadScenario(GetParam().file);
    ASSERT_FALSE(text.empty()) << GetParam().file;
    ExpectReport(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TreasureScenarioTest,
    testing::Values(
        // Owned before spin 1 with Remove_Turn 2: it shows 1 after spin 1, and during spin 2 its
        // destroy effect pays 5 beside the Coin's 1 before it leaves.
        TreasureScenario{
            "treasure-lasts-two-spins.json",
            {{"/spins/0/treasures", R"([{"treasure": "Xenaris", "Turn": 1, "Stack": 0, "Gold": 0}])"},
             {"/spins/1/credited", "6"},
             {"/spins/1/treasures", "[]"},
             {"/run/HaveTreasures", "[]"}}},
        // Turn 3, acquired after spin 5: the Key comes at spin 8 (and 11, 14), flying from its cell.
        TreasureScenario{"spin-item-every-third-spin.json",
                         {{"/spins/5/treasures/0/Turn", "1"},
                          {"/spins/6/items", "[]"},
                          {"/spins/7/items", R"([{"item": "Key", "treasure": "Bandits"}])"},
                          {"/spins/7/treasures/0/Turn", "0"},
                          {"/spins/8/items", "[]"}}},
        // Two tokens, three Slimes marked (and the unmarkable Priest): two go, each paying 4, the
        // second completing the item reward; no destroy hook pays for a removal.
        TreasureScenario{"removal-tokens-pay-and-reward.json",
                         {{"/run/Remove_Item", "0"},
                          {"/run/GameMoney", "12"},
                          // The run's own JSON writes items by value: Slime, Priest, Pig.
                          {"/run/HaveItems/0/item", "2"},
                          {"/run/HaveItems/1/item", "36"},
                          {"/run/HaveItems/2/item", "18"},
                          {"/run/HaveTreasures/1/Stack", "0"},
                          {"/run/HaveTreasures/2/Gold", "0"}}},
        // Three spin tokens, up to two redraws per offer: spin 1 redraws twice (6 gold, a Coin at
        // the second token), spin 2 once; every offer still shows three boxes.
        TreasureScenario{"spin-tokens-redraw-the-offer.json",
                         {{"/spins/0/credited", "6"},
                          {"/spins/0/offer_size", "3"},
                          {"/run/Spin_Item", "0"},
                          {"/run/HaveTreasures/1/Stack", "1"},
                          {"/run/LogData/Game_RemoveItems/SpinItem", "3"}}},
        // Acquired before spin 2: that spin adds a Key from its cell and its offer has two boxes.
        TreasureScenario{"adding-treasure-two-boxes.json",
                         {{"/spins/0/offer_size", "3"},
                          {"/spins/1/offer_size", "2"},
                          {"/spins/1/items", R"([{"item": "Key", "treasure": "Trader"}])"}}}));

}  // namespace
