/*
 * Drives the lab's `--help`, `check` and `catalogue` commands in-process and checks exit codes and
 * printed text, then tests how treasure effects are registered, read and dumped. Most tests write
 * a complete test catalogue to a temporary folder, spoil or replace one file, and run a command on
 * that folder. Exit codes carry the meaning throughout: 0 for success, 1 for content with
 * problems, 2 for a command line that cannot be understood. Many expectations are exact text, so
 * rewording a message or reordering the checks breaks them.
 */
#include "tests/tools/LabRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/JsonValue.h"
#include "effects/GameEffects.h"
#include "rulecore/EffectRegistry.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContent.h"

namespace {

// The shipped-like catalogue with treasures.json replaced by these records.
void WriteWithTreasures(const TempFolder& folder, const Json& treasures) {
    // The full catalogue goes first, since writing it afterwards would put its own treasures back
    // over the replacement.
    TestContent::WriteFolder(TestContent::Complete(), folder.Path());
    folder.Write("treasures.json", Json{{"treasures", treasures}}.dump());
}

// A complete treasure record in which only the name and the two effects vary, so a problem the
// check reports comes from the effect under test. Without a destroy event the field is written as
// an explicit null.
Json Record(std::string_view treasure, Json spinEvent, Json destroyEvent = nullptr) {
    return Json{{"treasure", treasure}, {"Name", "보물"},         {"Image", "emoji:🟢"},
                {"Rare", "Normal"},     {"SpinEvent", spinEvent}, {"DestroyEvent", destroyEvent}};
}

}  // namespace

TEST(Lab, HelpListsEveryCommandAndEachCommandHasItsOwn) {
    const LabRun help = Lab({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Walks the command table itself, so a newly added command is held to the same rule: listed in
    // the general help, and answering `--help` with its own usage line.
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
        // Only a part of the error output, so the usage text around it may change freely.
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
        // Usage errors leave standard output empty, so a script reading it does not take the
        // message for a result.
        EXPECT_EQ(run.out, "");
    }
}

TEST(Lab, CheckPassesCompleteContentAndListsProblemsOtherwise) {
    const TempFolder folder;
    GameContent content = TestContent::Complete();
    TestContent::WriteFolder(content, folder.Path());

    // Warnings alone do not fail the check: the exit code is still 0.
    const LabRun good = Lab({"check", "--content", folder.Path().string()});
    EXPECT_EQ(good.exitCode, 0) << good.out;
    // The test catalogue has no effects: every effect class is unused, which only warns.
    EXPECT_TRUE(good.out.starts_with("warning: effect class ")) << good.out;
    // The leading newline in the expected ending makes the summary a line of its own after the
    // warnings.
    EXPECT_TRUE(
        good.out.ends_with("\ncontent OK: 163 items, 80 treasures, 3 jobs, 3 difficulties, 23 quests in " +
                           folder.Path().string() + "\n"))
        << good.out;

    // Removing one item causes two of the three problems: its missing record, and the title
    // animation's first slot that refers to it. The emptied level list is the third. The output is
    // compared whole, so the warnings seen in the good run must not appear here.
    content.Items.ItemDatas.erase(Item::Pig);
    content.Balance.BalanceData.NeedExp.clear();
    TestContent::WriteFolder(content, folder.Path());
    // Also covers the `--content=PATH` spelling; the good run passes the path as a separate
    // argument.
    const LabRun bad = Lab({"check", "--content=" + folder.Path().string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out,
              "items.json: Pig: no record for this item\n"
              "balance.json: BalanceData: NeedExp: no levels\n"
              "intro_animation.json: Slots[0]: Item: no record for item Pig\n"
              "3 problems\n");
}

TEST(Lab, CheckNamesTheTitleDemonstrationsMistakes) {
    const TempFolder folder;
    TestContent::WriteFolder(TestContent::Complete(), folder.Path());
    std::string slots;
    // Fourteen slots are numbered 0 to 13, so the TargetIndex 14 below is the first one out of
    // range. The second animation's indexes 3 and 4 are valid, which leaves its misspelt item name
    // as its only problem.
    for (int i = 0; i < 14; ++i) slots += std::string(i ? ", " : "") + R"({"Item": "Coin"})";
    folder.Write("intro_animation.json", R"({"Slots": [)" + slots + R"(], "AnimationDatas": [
        {"SelftIndex": 0, "TargetIndex": 14},
        {"SelftIndex": 3, "SelfChangeItem": "Goblinn", "TargetIndex": 4}]})");
    const LabRun run = Lab({"check", "--content", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "intro_animation.json: AnimationDatas[0]: TargetIndex: slot 14 is out of range (0 to 13)\n"
              "intro_animation.json: AnimationDatas[1]: SelfChangeItem: unknown Item name \"Goblinn\"\n"
              "2 problems\n");
}

TEST(Lab, CheckReadsTheTutorialPagesWhenTheFolderHasThem) {
    const TempFolder folder;
    TestContent::WriteFolder(TestContent::Complete(), folder.Path());
    // Pages are counted from 1 in the message, unlike the animation indexes, so the second entry
    // is "page 2". The text page offers no items and is accepted as it is.
    folder.Write("tutorial.json",
                 R"({"pages": [{"kind": "text", "steps": [{"kind": "click"}]},
                               {"kind": "offer", "items": ["Pork"], "steps": [{"kind": "click"}]}]})");
    const LabRun bad = Lab({"check", "--content", folder.Path().string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "tutorial.json: page 2 names no item with \"Pork\"\n1 problem\n");

    // Same folder, with only the offered name corrected: the pass shows that the name was the sole
    // cause of the failure.
    folder.Write("tutorial.json",
                 R"({"pages": [{"kind": "offer", "items": ["Pig"], "steps": [{"kind": "click"}]}]})");
    EXPECT_EQ(Lab({"check", "--content", folder.Path().string()}).exitCode, 0);
}

TEST(Lab, CheckReportsLoadErrorsBeforeCrossChecks) {
    const TempFolder folder;
    TestContent::WriteFolder(TestContent::Complete(), folder.Path());
    // This file also lacks the records of all the other items, yet a single problem is expected. A
    // load error ends the check before the records are compared with each other; otherwise the
    // real mistake would be buried under missing-record lines.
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
    // The enum table includes the Null entry with its negative value, so readers of the dump must
    // not assume that values start at 0.
    EXPECT_EQ(catalogue["enums"]["Treasure"]["Null"], -1);
    EXPECT_EQ(catalogue["items"].size(), 163u);
    EXPECT_EQ(catalogue["items"][0]["Item"], "Coin");
    EXPECT_EQ(catalogue["items"][0]["Rare"], "Normal");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces. Two plain strings in braces make a JSON array, not an object.
    EXPECT_EQ(catalogue["jobs"][1]["StartItems"], (Json{"Priest", "Coin"}));
    EXPECT_EQ(catalogue["balance"]["DifficultyData"]["Hard"]["Stage_Tax_GoldList"].size(), 5u);

    // With content that does not load, nothing goes to standard output, not even a partial
    // catalogue. Only the start of the error is compared, as the rest is the parser's own wording.
    folder.Write("jobs.json", "{");
    const LabRun broken = Lab({"catalogue", "--json", "--content", folder.Path().string()});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_TRUE(broken.err.starts_with("jobs.json: malformed JSON: ")) << broken.err;
}

// Treasure effects in content: written like item effects, read back by the catalogue dump field
// for field, and every mistake named by the check.

TEST(TreasureContent, EffectsRoundTripThroughTheCatalogueDump) {
    // Chosen to cover the different field shapes: a min/max range, a whole number, a list of item
    // names, a flag, a fraction and a class with no fields.
    const std::vector<Json> spinEvents = {
        {{"class", "Treasure_SpinEvent_Spin_Gold"}, {"PlusGold", {{"min", 1}, {"max", 3}}}},
        {{"class", "Treasure_SpinEvent_Item_Choice_Remove_Add_Item"},
         {"Turn", 3},
         {"AddItems", {"Slime", "Key"}},
         {"RandomFlag", true}},
        {{"class", "Treasure_SpinEvent_Item_Add_SpinGold_Multiple"}, {"Items", {"Pig"}}, {"Multiple", 1.5}},
        {{"class", "Treasure_SpinEvent_Tax_NoMoney_Skip"}},
    };
    // Coin stands twice on purpose: the list must come back with its duplicate, not reduced to a
    // set.
    const Json destroyEvent = {{"class", "Treasure_DestroyEvent_Add_Item"}, {"AddItems", {"Coin", "Coin"}}};
    // Runs parallel to `spinEvents`: entry i is the treasure that carries effect i, so both lists
    // must grow together.
    const char* names[] = {"Xenaris", "Bandits", "Fairy_Shoes", "Guard_Head"};
    Json records = Json::array();
    for (size_t i = 0; i < spinEvents.size(); ++i) {
        records.push_back(Record(names[i], spinEvents[i], i == 0 ? destroyEvent : Json(nullptr)));
    }
    const TempFolder folder;
    WriteWithTreasures(folder, records);

    const LabRun run = Lab({"catalogue", "--json", "--content", folder.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json dumped = Json::parse(run.out)["treasures"];
    for (size_t i = 0; i < spinEvents.size(); ++i) {
        // Looked up by name, so the spin effects are compared whatever order the dump uses. The
        // assertion after it stops the test before a missing record could be dereferenced.
        const auto record = std::find_if(dumped.begin(), dumped.end(),
                                         [&](const Json& r) { return r["treasure"] == names[i]; });
        ASSERT_NE(record, dumped.end()) << names[i];
        EXPECT_EQ((*record)["SpinEvent"], spinEvents[i]) << names[i];
    }
    // Only the first record, Xenaris, was given a destroy event, and this line relies on it being
    // first in the dump too.
    EXPECT_EQ(dumped[0]["DestroyEvent"], destroyEvent);
}

TEST(TreasureContent, EveryTreasureClassIsRegisteredInItsFamily) {
    const EffectRegistry& registry = GameEffects();
    // Every kind but If_Specific_Item_Destroy_Specific_Item_Plus_Gold, which has no rule.
    for (const EnumEntry<TreasureSpinEvent>& kind : EnumEntries<TreasureSpinEvent>()) {
        if (kind.value == TreasureSpinEvent::Null ||
            kind.value == TreasureSpinEvent::If_Specific_Item_Destroy_Specific_Item_Plus_Gold)
            continue;
        const std::string name = "Treasure_SpinEvent_" + std::string(kind.name);
        EXPECT_EQ(registry.FindFamily(name), EffectFamily::TreasureSpin) << name;
        // Null either when nothing was created or when the object is not a treasure spin effect.
        // The kind it reports is then compared with the enum entry, which catches a class
        // registered under another one's name.
        const auto effect = std::dynamic_pointer_cast<TreasureSpinEventBase>(registry.Create(name));
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->GetTreasureSpinEvent(), kind.value) << name;
    }
    // The loop looks up only names built from the enum, so a class registered under any other name
    // would escape it. The fixed totals catch that, and have to be updated when a class is added.
    EXPECT_EQ(registry.ClassNames(EffectFamily::TreasureSpin).size(), 31u);
    EXPECT_EQ(registry.ClassNames(EffectFamily::TreasureDestroy),
              (std::vector<std::string>{"Treasure_DestroyEvent_Add_Gold", "Treasure_DestroyEvent_Add_Item"}));
}

// Each case breaks one thing: a misspelt class, a field the class does not have, a value of the
// wrong type, and a destroy effect placed in the spin field.
TEST(TreasureContent, TheCheckNamesAWrongClassOrField) {
    const struct {
        Json spinEvent;
        Json destroyEvent;
        std::string problem;
    } cases[] = {
        {{{"class", "Treasure_SpinEvent_Spin_Golds"}},
         nullptr,
         "treasures.json: Xenaris: SpinEvent.class: unknown effect class \"Treasure_SpinEvent_Spin_Golds\""},
        {{{"class", "Treasure_SpinEvent_Spin_Gold"}, {"Gold", 3}},
         nullptr,
         "treasures.json: Xenaris: SpinEvent.Gold: unknown field"},
        {{{"class", "Treasure_SpinEvent_Turn_Remove"}, {"Remove_Turn", "two"}},
         nullptr,
         "treasures.json: Xenaris: SpinEvent.Remove_Turn: expected an integer, found a text"},
        {{{"class", "Treasure_DestroyEvent_Add_Gold"}, {"AddGold", 1}},
         nullptr,
         "treasures.json: Xenaris: SpinEvent.class: \"Treasure_DestroyEvent_Add_Gold\" is a treasure destroy "
         "effect, this field takes a treasure effect"},
    };
    for (const auto& c : cases) {
        const TempFolder folder;
        WriteWithTreasures(folder, Json::array({Record("Xenaris", c.spinEvent, c.destroyEvent)}));
        const LabRun run = Lab({"check", "--content", folder.Path().string()});
        EXPECT_EQ(run.exitCode, 1) << c.problem;
        // Only the first line is compared, so the problem count and anything reported after it are
        // left open.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.problem);
    }
}
