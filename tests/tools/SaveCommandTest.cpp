/*
 * Tests the saving subcommand and the profile part of a scenario. The first test writes a run and
 * a profile from JSON files into a save folder, reads them back under the same key and then under
 * the default one. The second goes through arguments and inputs that must be refused, and checks
 * that a refused run leaves no record behind. The last one skips the command line and gives the
 * profile straight to the scenario runner.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/JsonValue.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/LabRun.h"
#include "tools/Lab.h"
#include "tools/ScenarioRunner.h"

namespace fs = std::filesystem;

TEST(SaveCommand, WritesRecordsFromJsonAndReadsThemBack) {
    TempFolder folder;
    // The money is spelled in lower case here and comes back as GameMoney below, so keys are
    // matched without regard to case and written under the record's own spelling.
    const fs::path run =
        folder.Write("run.json", R"({"gamemoney": 5, "SpinCount": 2, "HaveItems": [{"item": 18}],
        "State": 1, "StateData": {"Select_Item": [3, 0]}})");
    const fs::path profile =
        folder.Write("profile.json", R"({"PlayCount": 3, "JobExperience": {"Priest": 40}})");
    const std::string dir = (folder.Path() / "saves").string();

    // The folder does not exist yet. Absent records are not an error: both are null and the exit
    // code is 0, unlike records that are present but unreadable, which give exit code 1 further
    // down.
    const LabRun missing = Lab({"save", "read", dir});
    EXPECT_EQ(missing.exitCode, 0) << missing.err;
    EXPECT_EQ(Json::parse(missing.out), Json::parse(R"({"PlayerData": null, "StageGameData": null})"));

    // One file is passed as a separate argument and the other after an equals sign, so both ways
    // of giving an option are covered.
    const LabRun written = Lab({"save", "write", dir, "--run", run.string(), "--profile=" + profile.string(),
                                "--save-key=0123456789abcdef"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "saves" / "Data" / "StageGameData"));

    const LabRun read = Lab({"save", "read", dir, "--save-key=0123456789abcdef"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const Json both = Json::parse(read.out);
    EXPECT_EQ(both["PlayerData"]["PlayCount"], 3);
    EXPECT_EQ(both["PlayerData"]["JobExperience"], Json::parse(R"({"Priest": 40})"));
    EXPECT_EQ(both["StageGameData"]["GameMoney"], 5);
    EXPECT_EQ(both["StageGameData"]["StateData"]["Select_Item"], Json::parse("[3, 0]"));
    EXPECT_EQ(both["StageGameData"]["HaveItems"][0]["Multiple"], 1.0);  // absent: a new instance's

    // Under another key the files are there but unreadable: null, the reason, exit 1, and the
    // files are left exactly where they are.
    const LabRun wrongKey = Lab({"save", "read", dir});
    EXPECT_EQ(wrongKey.exitCode, 1);
    EXPECT_EQ(Json::parse(wrongKey.out), Json::parse(R"({"PlayerData": null, "StageGameData": null})"));
    EXPECT_NE(wrongKey.err.find("PlayerData cannot be read"), std::string::npos) << wrongKey.err;
    // The reason for the failure must not print the key that the records were written under.
    EXPECT_EQ(wrongKey.err.find("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "saves" / "Data" / "PlayerData"));
}

TEST(SaveCommand, RefusesWhatItCannotWriteOrUnderstand) {
    TempFolder folder;
    const fs::path bad = folder.Write("bad.json", R"({"GameMoney": "lots"})");
    const fs::path broken = folder.Write("broken.json", "{");
    const std::string dir = (folder.Path() / "saves").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // The first five are wrong command lines and give 2: no action, an unknown action, a write
    // with nothing to write, a read with an input file, and a key of a wrong length. The last
    // three are well-formed commands whose input fails and give 1: a value of the wrong type,
    // cut-off JSON and an absent file.
    const Case cases[] = {
        {{"save"}, 2},
        {{"save", "copy", dir}, 2},
        {{"save", "write", dir}, 2},
        {{"save", "read", dir, "--run", bad.string()}, 2},
        {{"save", "read", dir, "--save-key=short"}, 2},
        {{"save", "write", dir, "--run", bad.string()}, 1},
        {{"save", "write", dir, "--profile", broken.string()}, 1},
        {{"save", "write", dir, "--profile", (folder.Path() / "none.json").string()}, 1},
    };
    for (const Case& c : cases) {
        const LabRun run = Lab(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    // The run with the wrong GameMoney type was refused before anything was stored, so there is no
    // half-written record for a later read to find.
    EXPECT_FALSE(fs::exists(folder.Path() / "saves" / "Data" / "StageGameData"));
}

TEST(SaveCommand, AScenarioStartsFromTheGivenProfileAndReportsItAtTheEnd) {
    // With no spins played, the reported profile is the given one. The lower-case playcount again
    // comes back under the record's spelling.
    const ScenarioResult played =
        ScenarioRunner::RunText(R"({"spins": 0, "profile": {"playcount": 4, "BGMMuteFlag": true}})");
    ASSERT_EQ(played.exitCode, 0) << played.error;
    EXPECT_EQ(played.output["profile"]["PlayCount"], 4);
    EXPECT_EQ(played.output["profile"]["BGMMuteFlag"], true);
    EXPECT_TRUE(played.output.contains("run"));

    // The error gives the path of the unknown key, not just its name, so a reader can find it in a
    // nested scenario.
    const ScenarioResult unknown = ScenarioRunner::RunText(R"({"profile": {"Gold": 1}})");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.error.find("profile.Gold"), std::string::npos) << unknown.error;
}
