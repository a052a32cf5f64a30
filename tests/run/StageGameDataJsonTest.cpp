/*
 * Pins the JSON form of a run in both directions. SampleRun builds one run through the normal
 * calls; one test compares its written form with literal JSON, the next sends it through text and
 * back. The remaining two feed hand-written JSON to FromJson: what it accepts with defaults filled
 * in, and what it refuses with an error naming the member while the target stays as it was.
 */
#include "run/StageGameDataJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RunContentFixture.h"

namespace {

// A run with something in every kind of member.
StageGameData SampleRun() {
    StageGameData data;
    data.NowJob = Job::Magician;
    data.NowStageDifficulty = StageDifficulty::Hard;
    auto pig = std::make_shared<StageItemData>(Item::Pig);
    // 0.1 has no exact binary form, which makes it a good probe for how floats are written and
    // read back.
    pig->Multiple = 0.1f;
    pig->EternalPlusGold = 7;
    data.AddHaveItem(pig);
    data.AddHaveItem(std::make_shared<StageItemData>(Item::Slime));
    auto treasure = std::make_shared<StageTreasureData>(Treasure::Bandits);
    treasure->PlusItems = {Item::Key};
    treasure->Turn = 3;
    data.AddHaveTreasure(treasure);
    // Has to come before Select_Item is filled, because a change of state clears the offers.
    data.ChangeGameState(GameState::SelectItem);
    data.StateData.Select_Item = {Item::Key, Item::Coin};
    data.GameMoney = -12;
    data.SpinCount = 4;
    data.GameFinishAdsFlag = true;
    data.AddExperienceCount(ExperienceAct::Spin);
    data.PlusRarePercent(ItemRare::Rare, 4);
    // Removes the Slime, leaving the Pig as the only owned item. The log still counts both
    // additions and the one removal, so the written log differs from the owned list.
    data.RemoveHaveItem(*data.HaveItems[1]);
    return data;
}

}  // namespace

using StageGameDataJsonTest = RunContentTest;

// Expected objects are compared by content, so the order of members in the literals does not
// matter.
TEST_F(StageGameDataJsonTest, WritesMembersByNameEnumerationsAsNumbersAndKeysByName) {
    const nlohmann::json json = ToJson(SampleRun());
    EXPECT_EQ(json["State"], 1);
    EXPECT_EQ(json["NowJob"], 2);
    EXPECT_EQ(json["NowStageDifficulty"], 2);
    EXPECT_EQ(json["GameMoney"], -12);
    EXPECT_EQ(json["GameFinishAdsFlag"], true);
    EXPECT_EQ(json["ExperienceCount"], nlohmann::json::parse(R"({"Spin": 1})"));
    EXPECT_EQ(json["MultipleRarePercet"], nlohmann::json::parse(R"({"Rare": 4.0})"));
    // An empty offer is written as an empty array and not left out.
    EXPECT_EQ(json["StateData"], nlohmann::json::parse(R"({"Select_Item": [3, 0], "Select_Treasure": []})"));
    EXPECT_EQ(json["LogData"], nlohmann::json::parse(
                                   R"({"SpinCount": 0, "Game_AddItems": {"Slime": 1, "Pig": 1},
                                       "Game_RemoveItems": {"Slime": 1}})"));
    // The parsed 0.1 is a double, while 0.1f widened directly is about 0.10000000149. They are
    // equal only if the writer goes through the short decimal form.
    EXPECT_EQ(json["HaveItems"][0], nlohmann::json::parse(
                                        R"({"item": 18, "GetGoldFlag": true, "TurnIndex": 0, "Multiple": 0.1,
                                            "PlusGold": 0, "EternalPlusGold": 7, "Stack": 0})"));
    EXPECT_EQ(
        json["HaveTreasures"][0],
        nlohmann::json::parse(R"({"treasure": 1, "Gold": 0, "PlusItems": [3], "Turn": 3, "Stack": 0})"));
    // The exact count makes a member added to or dropped from the written form fail here, even if
    // no line above names it.
    EXPECT_EQ(json.size(), 18u);
    // Floats are written in their shortest form.
    EXPECT_NE(json.dump().find("\"Multiple\":0.1,"), std::string::npos);
}

TEST_F(StageGameDataJsonTest, ReadsBackWhatItWrote) {
    const StageGameData original = SampleRun();
    StageGameData read;
    std::string error;
    // Going through dump and parse tests the text form, including how numbers are spelled, and not
    // just the tree in memory.
    ASSERT_TRUE(FromJson(nlohmann::json::parse(ToJson(original).dump()), read, error)) << error;
    // Comparing the JSON forms covers each member that is written. One that ToJson leaves out
    // would go unnoticed.
    EXPECT_EQ(ToJson(read), ToJson(original));
    EXPECT_EQ(read.HaveItems[0]->Multiple, 0.1f);
}

// Member names match in another case, unknown members are skipped, and a null counts as absent, so
// State keeps the Main of a new run. Map keys may also be numbers: "3" is read as the value of
// Spin, though the writer uses names.
TEST_F(StageGameDataJsonTest, ReadingToleratesCaseUnknownAbsentAndNullMembers) {
    const auto json = nlohmann::json::parse(R"({
        "gamemoney": 30, "NOWJOB": 1, "Unknown": [1, 2], "State": null,
        "ExperienceCount": {"3": 2},
        "HaveItems": [{"ITEM": 2, "turnindex": 5}]
    })");
    StageGameData read;
    std::string error;
    ASSERT_TRUE(FromJson(json, read, error)) << error;
    EXPECT_EQ(read.GameMoney, 30);
    EXPECT_EQ(read.NowJob, Job::Priest);
    EXPECT_EQ(read.State, GameState::Main);
    EXPECT_EQ(read.ExperienceCount, (std::map<ExperienceAct, int32_t>{{ExperienceAct::Spin, 2}}));
    ASSERT_EQ(read.HaveItems.size(), 1u);
    EXPECT_EQ(read.HaveItems[0]->item, Item::Slime);
    EXPECT_EQ(read.HaveItems[0]->TurnIndex, 5);
    EXPECT_EQ(read.HaveItems[0]->Multiple, 1.0f);  // absent: a new instance's value
    EXPECT_TRUE(read.LogData.Game_AddItems.empty());
}

// The rows cover a wrong root or value type, numbers that do not fit and names or values outside
// an enumeration. For example 3000000000 is above the int32_t maximum of 2147483647, and 1e300 is
// beyond the range of a float. The expected path includes the array index, so the error leads to
// the exact element.
TEST_F(StageGameDataJsonTest, RejectsValuesTheRulesCouldNotHandleAndKeepsTheTarget) {
    struct Case {
        const char* json;
        const char* member;  // the error names it
    };
    const Case cases[] = {
        {R"([])", "record"},
        {R"({"GameMoney": "5"})", "GameMoney"},
        {R"({"GameMoney": 3000000000})", "GameMoney"},
        {R"({"GameMoney": 1.5})", "GameMoney"},
        {R"({"State": 9})", "State"},
        {R"({"GameFinishAdsFlag": 1})", "GameFinishAdsFlag"},
        {R"({"HaveItems": [null]})", "HaveItems[0]"},
        {R"({"HaveItems": [{"item": -1}]})", "HaveItems[0].item"},
        {R"({"HaveItems": [{"item": 9999}]})", "HaveItems[0].item"},
        {R"({"HaveTreasures": [{"treasure": 1, "PlusItems": [-1]}]})", "HaveTreasures[0].PlusItems"},
        {R"({"StateData": {"Select_Treasure": [-1]}})", "StateData.Select_Treasure"},
        {R"({"ExperienceCount": {"Jump": 1}})", "ExperienceCount.Jump"},
        {R"({"MultipleRarePercet": {"Rare": 1e300}})", "MultipleRarePercet.Rare"},
        {R"({"LogData": {"Game_AddItems": {"Slime": null}}})", "LogData.Game_AddItems.Slime"},
    };
    for (const Case& c : cases) {
        StageGameData target;
        // A value that differs from the one in the JSON, so a partial read into the target would
        // show in the last check.
        target.GameMoney = 77;
        std::string error;
        EXPECT_FALSE(FromJson(nlohmann::json::parse(c.json), target, error)) << c.json;
        EXPECT_NE(error.find(c.member), std::string::npos) << c.json << " gave: " << error;
        EXPECT_EQ(target.GameMoney, 77);
    }
}
