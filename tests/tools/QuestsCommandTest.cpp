/*
 * Drives the quest subcommand through the lab entry point and checks the JSON it prints against a
 * profile file in a temporary folder. The first test is a round trip: an empty profile gets a
 * day's quests, the quest data from the output is written back as the new profile, and a second
 * run exchanges one quest. The command is given the profile again on each run, so the two steps
 * are linked by nothing but that file. The second test feeds wrong arguments and wrong profiles
 * and checks the exit code together with the message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"
#include "tests/tools/LabRun.h"

namespace {

// The result of one run with its output already parsed. When the output is not JSON, out holds
// nlohmann's discarded value, so check exitCode before indexing into it.
struct QuestsRun {
    int exitCode = -1;
    nlohmann::json out;
    std::string err;
};

// Puts the subcommand name in front of the arguments. The false passed to parse turns exceptions
// off, so a refused run that prints no JSON still comes back with its exit code and error text.
QuestsRun Quests(std::vector<std::string> args) {
    args.insert(args.begin(), "quests");
    const LabRun lab = Lab(std::move(args));
    return {lab.exitCode, nlohmann::json::parse(lab.out, nullptr, false), lab.err};
}

}  // namespace

TEST(QuestsCommand, DrawsThreeQuestsOnANewDayThenExchangesOneOnce) {
    TempFolder folder;
    const std::string profile = (folder.Path() / "profile.json").string();
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before the command opens it.
    std::ofstream(profile)
        << R"({"PlayCount": 2, "PlayerQuestData": {"Quests": [], "QuestTime": "2026-12-23T10:00:00"}})";

    // QuestTime lies on the day before --now, so a draw is due. The seed keeps the drawn quests
    // the same from run to run.
    const QuestsRun drawn =
        Quests({"--profile", profile, "--now", "2026-12-24T09:00:00", "--draw", "--seed", "3"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_TRUE(drawn.out["due"].get<bool>());
    EXPECT_TRUE(drawn.out["drawn"].get<bool>());
    ASSERT_EQ(drawn.out["quests"].size(), 3u);
    std::set<std::string> names;
    for (const auto& quest : drawn.out["quests"]) {
        names.insert(quest["quest"].get<std::string>());
        EXPECT_GT(quest["target"].get<int>(), 0);
        EXPECT_TRUE(quest["RefreshFlag"].get<bool>());
    }
    // A set drops repeats, so three names here mean that the three drawn quests differ.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(drawn.out["PlayerQuestData"]["QuestTime"], "2026-12-24T09:00:00");
    EXPECT_FALSE(drawn.out.contains("time_text")) << "a full list shows no countdown";

    // Feed the drawn profile back and exchange the first quest.
    std::ofstream(profile)
        << nlohmann::json{{"PlayCount", 2}, {"PlayerQuestData", drawn.out["PlayerQuestData"]}}.dump();
    // One hour after the draw and still the same date, so due must be false. An exchange has to
    // work without a new draw.
    const QuestsRun exchanged =
        Quests({"--profile", profile, "--now", "2026-12-24T10:00:00", "--exchange", "0"});
    ASSERT_EQ(exchanged.exitCode, 0) << exchanged.err;
    EXPECT_FALSE(exchanged.out["due"].get<bool>()) << "drawn today already";
    EXPECT_TRUE(exchanged.out["exchanged"].get<bool>());
    const auto& after = exchanged.out["quests"];
    ASSERT_EQ(after.size(), 3u);
    // The newcomer stands last, at index 2, although box 0 was exchanged. It must be none of the
    // three drawn before, and its RefreshFlag is false where the drawn quests had true.
    EXPECT_FALSE(names.contains(after[2]["quest"].get<std::string>()));
    EXPECT_FALSE(after[2]["RefreshFlag"].get<bool>());
}

TEST(QuestsCommand, MistakesAreReported) {
    TempFolder folder;
    const std::string profile = (folder.Path() / "profile.json").string();
    std::ofstream(profile) << R"({"PlayCount": "two"})";
    // Exit code 2 stands for a wrong command line and 1 for a profile that cannot be used. The
    // fourth case has correct arguments but a PlayCount of the wrong type; the last names a file
    // that does not exist.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* err;
    } cases[] = {
        {{"--now", "2026-12-24"}, 2, "--profile and --now are required"},
        {{"--profile", profile, "--now", "yesterday"}, 2, "not an ISO 8601 date"},
        {{"--profile", profile, "--now", "2026-12-24", "--exchange", "x"}, 2, "not a box index"},
        {{"--profile", profile, "--now", "2026-12-24"}, 1, "cannot read"},
        {{"--profile", (folder.Path() / "none.json").string(), "--now", "2026-12-24"}, 1, "cannot read"},
    };
    for (const auto& c : cases) {
        const QuestsRun run = Quests(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}
