// The scenario runner's analytics report ("events") and its advertisements ("ads"): a lost
// instalment with and without the house ad's retry, and the start events of new and continued runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/JsonValue.h"
#include "tools/ScenarioRunner.h"

namespace {

Json Play(const std::string& scenario) {
    const ScenarioResult result = ScenarioRunner::RunText(scenario);
    // An ASSERT macro returns without a value and cannot stand in a function that returns Json. A
    // failure is therefore recorded here and the test goes on with whatever output there is.
    EXPECT_EQ(result.exitCode, 0) << result.error;
    return result.output;
}

// A Priest on Normal with nothing to pay turn 7's instalment of 500 with.
std::string LostOnTurnSeven(const std::string& ads) {
    // The ads argument is pasted between two keys, so it must be empty or end with a comma. Every
    // period lasts one spin: starting at SpinCount 6, the next spin makes 7 and closes the seventh
    // period, whose entry in the gold list is 500.
    return R"({"job": "Priest", "difficulty": "Normal", "tax": "pay", "spins": 3,)" + ads + R"(
        "balance": {"Stage_Turn_List": [1, 1, 1, 1, 1, 1, 1, 1, 1],
                    "DifficultyData": {"Normal": {"Stage_Tax_GoldList": [1, 1, 1, 1, 1, 500, 500, 500, 500]}}},
        "run": {"SpinCount": 6}, "grid": [{"item": "Coin", "x": 0, "y": 0}]})";
}

TEST(ScenarioAdsEventsTest, ALostInstalmentReportsTheJobThenTheDifficultyWithItsTurn) {
    const Json failed = Json::parse(R"([{"event": "Priest_Fail", "param": "Turn", "value": "7"},
                                         {"event": "Fail_Normal", "param": "Turn", "value": "7"},
                                         {"event": "PlayCount_0"}])");  // the results close the run
    // The adsKey is the text pasted into the scenario. The outcomes are one per reported spin, so
    // their number is also the expected number of spins.
    struct Case {
        const char* name;
        std::string adsKey;
        std::vector<std::string> outcomes;
        bool retryUsed;
    };
    for (const Case& c :
         {Case{"no ads (the default)", "", {"over"}, false},
          Case{"no ads", R"("ads": "none",)", {"over"}, false},
          Case{"house ads: the retry, then the loss", R"("ads": "house",)", {"retry", "over"}, true}}) {
        SCOPED_TRACE(c.name);
        const Json report = Play(LostOnTurnSeven(c.adsKey));
        // Three spins are asked for, but the loss ends the play: after one spin without ads, after
        // two with the house ads. Both of those two are reported as turn 7, since the retry plays
        // the same turn again.
        ASSERT_EQ(report["spins"].size(), c.outcomes.size());
        for (size_t i = 0; i < c.outcomes.size(); ++i) {
            EXPECT_EQ(report["spins"][i]["turn"], 7);
            EXPECT_EQ(report["spins"][i]["tax"]["outcome"], c.outcomes[i]);
        }
        // The retry is asked for once in each case, even where no provider can show it. With the
        // house ads the second loss does not ask again, so the expected list is the same for all
        // three.
        Json expected = Json::array({Json{{"event", "ShowAdRetry"}}});
        for (const Json& event : failed) expected.push_back(event);
        EXPECT_EQ(report["events"], expected);
        EXPECT_EQ(report["run"]["GameFinishAdsFlag"], c.retryUsed);
        // A retried spin does not count twice: the house case played two spins from 6 and still
        // ends at 7.
        EXPECT_EQ(report["run"]["SpinCount"], 7);
    }
}

// Both cases start at an AdsSpinItemCount of 11. Without ads the two spins bring it to 13. With
// the house ad the count starts again after the first spin, so the second leaves it at 1. The
// token is gained and spent within the run, hence 0 in both cases.
TEST(ScenarioAdsEventsTest, AWatchedAdForTheRedrawGivesATokenThatTheNextOfferSpends) {
    struct Case {
        const char* name;
        const char* ads;
        int32_t spinTokens;
        int32_t spinsSinceAd;
        std::vector<std::string> asked;
    };
    for (const Case& c : {Case{"house ads", "house", 0, 1, {"ShowAdSpinItem"}},
                          Case{"no ads", "none", 0, 13, {"ShowAdSpinItem", "ShowAdSpinItem"}}}) {
        SCOPED_TRACE(c.name);
        // A single period of 50 spins keeps both spins away from a payment, so each of them opens
        // an item offer.
        const Json report =
            Play(std::string(R"({"offer": "redraw-take-first", "spins": 2, "ads": ")") + c.ads +
                 R"(", "balance": {"Stage_Turn_List": [50]}, "run": {"AdsSpinItemCount": 11},
                                 "owned": [{"item": "Coin"}]})");
        ASSERT_EQ(report["spins"].size(), 2u);
        EXPECT_EQ(report["run"]["Spin_Item"], c.spinTokens);
        EXPECT_EQ(report["run"]["AdsSpinItemCount"], c.spinsSinceAd);
        // House: the first offer asks, the token comes a frame later, the second offer redraws
        // with it. None: both offers ask in vain.
        std::vector<std::string> asked;
        for (const Json& event : report["events"]) asked.push_back(event["event"]);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(ScenarioAdsEventsTest, OnlyANewRunReportsItsStart) {
    // No spin is played, so what the list holds can come only from the start itself.
    const Json fresh = Play(R"({"start": true, "job": "Magician", "difficulty": "Hard", "spins": 0})");
    EXPECT_EQ(fresh["events"], Json::parse(R"([{"event": "Magician_Start"}, {"event": "Start_Hard"}])"));
    // A SpinCount of 2 marks the run as already under way, and start then resumes it instead of
    // opening a new one.
    const Json continued = Play(R"({"start": true, "job": "Magician", "run": {"SpinCount": 2}, "spins": 0})");
    EXPECT_EQ(continued["events"], Json::array());
}

TEST(ScenarioAdsEventsTest, AnUnknownAdsProviderIsAMalformedScenario) {
    const ScenarioResult result = ScenarioRunner::RunText(R"({"ads": "video"})");
    // The provider name is checked while the scenario is read, so the mistake gives exit code 2
    // and a message that begins with the key.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.error.starts_with("ads:")) << result.error;
}

}  // namespace
