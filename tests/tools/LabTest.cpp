#include "tools/Lab.h"

#include <gtest/gtest.h>

#include <sstream>

#include "catalogue/JsonValue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContent.h"

namespace {

struct LabRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

LabRun Lab(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    LabRun run;
    run.exitCode = RunLab(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace

TEST(Lab, HelpListsEveryCommandAndEachCommandHasItsOwn) {
    const LabRun help = Lab({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const LabCommand& command : LabCommands()) {
        EXPECT_NE(help.out.find(command.name), std::string::npos) << command.name;
        const LabRun commandHelp = Lab({std::string(command.name), "--help"});
        EXPECT_EQ(commandHelp.exitCode, 0) << command.name;
        EXPECT_TRUE(commandHelp.out.starts_with("usage: reeldebt-lab " + std::string(command.name)))
            << command.name;
    }
}

TEST(Lab, CommandLineMistakesAreUsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{}, "usage: reeldebt-lab COMMAND"},
        {{"chekc"}, "reeldebt-lab: unknown command \"chekc\""},
        {{"check", "--contents", "x"}, "reeldebt-lab check: unknown argument \"--contents\""},
        {{"check", "--content"}, "reeldebt-lab check: --content needs a value"},
        {{"catalogue"}, "reeldebt-lab catalogue: choose an output format (--json)"},
    };
    for (const auto& c : cases) {
        const LabRun run = Lab(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(Lab, CheckPassesCompleteContentAndListsProblemsOtherwise) {
    const TempFolder folder;
    GameContent content = TestContent::Complete();
    TestContent::WriteFolder(content, folder.Path());

    const LabRun good = Lab({"check", "--content", folder.Path().string()});
    EXPECT_EQ(good.exitCode, 0) << good.out;
    EXPECT_EQ(good.out, "content OK: 163 items, 80 treasures, 3 jobs, 3 difficulties, 23 quests in " +
                            folder.Path().string() + "\n");

    content.Items.ItemDatas.erase(Item::Pig);
    content.Balance.BalanceData.NeedExp.clear();
    TestContent::WriteFolder(content, folder.Path());
    const LabRun bad = Lab({"check", "--content=" + folder.Path().string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out,
              "items.json: Pig: no record for this item\n"
              "balance.json: BalanceData: NeedExp: no levels\n"
              "2 problems\n");
}

TEST(Lab, CheckReportsLoadErrorsBeforeCrossChecks) {
    const TempFolder folder;
    TestContent::WriteFolder(TestContent::Complete(), folder.Path());
    folder.Write("items.json", R"({"items": [{"Item": "Pig", "Kind": "Pork"}]})");
    const LabRun run = Lab({"check", "--content", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "items.json: Pig: Kind: unknown ItemKind name \"Pork\"\n1 problem\n");
}

TEST(Lab, CatalogueJsonHasTheEnumsAndRecordsByName) {
    const TempFolder folder;
    TestContent::WriteFolder(TestContent::Complete(), folder.Path());
    const LabRun run = Lab({"catalogue", "--json", "--content", folder.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json catalogue = Json::parse(run.out);
    EXPECT_EQ(catalogue["enums"]["Item"]["Coin"], 0);
    EXPECT_EQ(catalogue["enums"]["Treasure"]["Null"], -1);
    EXPECT_EQ(catalogue["items"].size(), 163u);
    EXPECT_EQ(catalogue["items"][0]["Item"], "Coin");
    EXPECT_EQ(catalogue["items"][0]["Rare"], "Normal");
    EXPECT_EQ(catalogue["jobs"][1]["StartItems"], (Json{"Priest", "Coin"}));
    EXPECT_EQ(catalogue["balance"]["DifficultyData"]["Hard"]["Stage_Tax_GoldList"].size(), 5u);

    folder.Write("jobs.json", "{");
    const LabRun broken = Lab({"catalogue", "--json", "--content", folder.Path().string()});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_TRUE(broken.err.starts_with("jobs.json: malformed JSON: ")) << broken.err;
}
