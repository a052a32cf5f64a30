/*
 * Checks that the loader turns a folder of four JSON files into a catalogue, or into precise error
 * texts. Files holds a valid text for each file; a test loads it as it is or with one spot edited
 * by Replace(), and Load() writes the texts to a temporary folder and runs the loader with the
 * test effect registry. Joined() flattens the errors so that a whole list can be compared at once.
 * The last test writes a loaded catalogue out, loads it again and compares the two dumps.
 */
#include "catalogue/ContentLoader.h"

#include <gtest/gtest.h>

#include "catalogue/CatalogueJson.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEffects.h"

namespace {

// A small content folder, one file per member, that loads without errors.
struct Files {
    // Slime's effect holds one field of each shape the first test reads back: enumeration, lists,
    // integer, fraction, flag, text and range. Slime leaves out GachaFlag and DestroyEvent, while
    // Pig leaves out Image and gives both events as an explicit null, so absent and null are both
    // covered. The error table searches this text for exact pieces, spacing included, and edits
    // the first match: "Rare": "Rare" must therefore occur first in Pig's record.
    std::string items = R"({
  "ItemKindImages": {"Wood": "emoji:🌲", "Hunt": "icons/hunt.png"},
  "items": [
    {"Item": "Slime", "Image": "emoji:🟢", "Name": "슬라임", "Kind": "Wood", "Rare": "Normal", "SpinGold": 1,
     "SpinEvent": {"class": "Test_SpinEvent_Shapes", "SelfEffect": "Blade", "NearItems": ["Slime", "Pig"],
                   "AddGold": -2, "Percent": 12.5, "Remove_Self_Flag": true, "Label": "끈적",
                   "Counts": [1, 2], "Weights": [0.5], "Lines": ["a", "b"], "Gold": {"min": 1, "max": 3.5}}},
    {"Item": "Pig", "Name": "돼지", "Rare": "Rare", "GachaFlag": false, "JobLimitFlag": true,
     "JobLimit": {"job": "Priest", "Level": 3}, "SpinEvent": null, "DestroyEvent": null}
  ]})";
    // The treasure effect here has its own class, which the error table also puts into an item's
    // SpinEvent to provoke the wrong-family error.
    std::string treasures = R"({"treasures": [
    {"treasure": "Xenaris", "Name": "제나리스", "Rare": "Epic", "SpinEvent": {"class": "Test_Treasure_SpinEvent", "PlusGold": 4}}
  ]})";
    std::string jobs = R"({"jobs": [
    {"job": "Priest", "Name": "사제", "StartStroyImages": ["emoji:⛪"], "StartStroys": ["하나", "끝"],
     "Story": "안녕@하세요", "StartItems": ["Priest", "Slime"], "StartTreasures": ["Xenaris"]}
  ]})";
    // The rarity weights are written out of enumeration order (Unique, Normal, Rare) so that a
    // loader which sorted its keys would fail the order checks. Only Hard gets a schedule, and
    // AdsSpinItemCount is left out so that its default shows.
    std::string balance = R"({
  "DifficultyData": {"Hard": {"Stage_Tax_GoldList": [10, 20], "Give_RemoveItemCount": 1, "Give_SpinItemCount": 2}},
  "ShowAdsSpinCount": 5,
  "Stage_Turn_List": [10, 10, 15],
  "Stage_ItemRare_Gacha_Percent": [{"Unique": 1, "Normal": 70, "Rare": 29}],
  "Tax_Gacha_Rare": [["Rare", "Epic", "Unique"]],
  "Random_Rare_Percent": {"Rare": 2, "Normal": 8},
  "Experience_Amount": {"Spin": 1, "Clear": 50},
  "NeedExp": [10, 20]
})";

    // The file names come from the loader's own constants, so the fixture cannot drift from what
    // the loader opens. The expected error texts spell the names out, however, and have to follow
    // if a constant changes.
    void WriteTo(const TempFolder& folder) const {
        folder.Write(ContentLoader::ItemsFile, items);
        folder.Write(ContentLoader::TreasuresFile, treasures);
        folder.Write(ContentLoader::JobsFile, jobs);
        folder.Write(ContentLoader::BalanceFile, balance);
    }
};

// Replaces the first `from` by `to`; an empty `from` replaces the whole text.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // This has to come before the search: find() with an empty text matches at 0, and the
    // replacement would then be put in front of the old text instead of taking its place.
    if (from.empty()) return std::string(to);
    const size_t at = text.find(from);
    // A piece that is no longer in the fixture fails the test here by name. Without this the case
    // would load an unedited file and report a puzzling lack of errors.
    EXPECT_NE(at, std::string::npos) << "fixture has no " << from;
    // replace() throws when given npos, so the text is returned unchanged and the remaining cases
    // still run.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Gives one line per error, each ended by a newline, in the loader's order; no errors give an
// empty text. Comparing the result therefore checks the number and order of errors as well as
// their wording.
std::string Joined(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& error : errors) text += error.ToString() + "\n";
    return text;
}

// The folder object stays alive until the load has finished, since the result is built before
// local objects are destroyed.
ContentLoadResult Load(const Files& files) {
    const TempFolder folder;
    files.WriteTo(folder);
    return ContentLoader::Load(folder.Path(), MakeTestEffectRegistry());
}

}  // namespace

TEST(ContentLoader, ReadsRecordsEffectsAndBalance) {
    const ContentLoadResult result = Load(Files{});
    // Stops the test on any error, printing all of them, because the checks below read records
    // that a failed load may lack.
    ASSERT_TRUE(result.Ok()) << Joined(result.errors);
    const GameContent& content = *result.content;

    const ItemData& slime = content.Items.GetItemData(Item::Slime);
    EXPECT_EQ(slime.Name, "슬라임");
    EXPECT_EQ(slime.Image.Emoji(), "🟢");
    EXPECT_EQ(slime.Kind, ItemKind::Wood);
    EXPECT_TRUE(slime.GachaFlag);  // omitted: the record's default
    ASSERT_NE(slime.SpinEvent, nullptr);
    EXPECT_EQ(slime.DestroyEvent, nullptr);
    // The cast to a reference throws if the registry built another class, so the field checks
    // below cannot run on the wrong effect.
    const auto& shapes = dynamic_cast<const Test_SpinEvent_Shapes&>(*slime.SpinEvent);
    EXPECT_EQ(shapes.SelfEffect, Effect::Blade);
    EXPECT_EQ(shapes.NearItems, (std::vector<Item>{Item::Slime, Item::Pig}));
    EXPECT_EQ(shapes.AddGold, -2);
    EXPECT_FLOAT_EQ(shapes.Percent, 12.5f);
    EXPECT_TRUE(shapes.Remove_Self_Flag);
    EXPECT_EQ(shapes.Label, "끈적");
    EXPECT_EQ(shapes.Counts, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(shapes.Weights, (std::vector<float>{0.5f}));
    EXPECT_EQ(shapes.Lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(shapes.Gold.min, 1.0f);
    EXPECT_FLOAT_EQ(shapes.Gold.max, 3.5f);

    const ItemData& pig = content.Items.GetItemData(Item::Pig);
    EXPECT_FALSE(pig.GachaFlag);
    EXPECT_EQ(pig.JobLimit, (JobLimit{Job::Priest, 3}));
    // Pig has no Image key; the reference is then empty and no error is raised.
    EXPECT_EQ(pig.Image.text, "");
    EXPECT_EQ(content.Items.ItemKindImages.at(ItemKind::Hunt).text, "icons/hunt.png");

    const TreasureData& xenaris = content.Treasures.GetTreasureData(Treasure::Xenaris);
    ASSERT_NE(xenaris.SpinEvent, nullptr);
    EXPECT_EQ(dynamic_cast<const Test_Treasure_SpinEvent&>(*xenaris.SpinEvent).PlusGold, 4);

    const JobData& priest = content.JobDatas.at(Job::Priest);
    EXPECT_EQ(priest.StartItems, (std::vector<Item>{Item::Priest, Item::Slime}));
    EXPECT_EQ(priest.StartTreasures, (std::vector<Treasure>{Treasure::Xenaris}));
    EXPECT_EQ(priest.StartStroys.back(), "끝");
    EXPECT_TRUE(priest.End_Fail_Stroys.empty());

    const BalanceData& balance = content.Balance.BalanceData;
    // Hard has two instalments, 10 and 20, so turn 5 lies past the end and gets the last one.
    EXPECT_EQ(balance.GetTaxGold(StageDifficulty::Hard, 5), 20);
    EXPECT_EQ(balance.DifficultyData.at(StageDifficulty::Hard).Give_SpinItemCount, 2);
    EXPECT_EQ(balance.ShowAdsSpinCount, 5);
    EXPECT_EQ(balance.AdsSpinItemCount, 12);  // omitted: default
    // Weight maps keep the authored order, which is the draw order.
    EXPECT_EQ(balance.Stage_ItemRare_Gacha_Percent.at(0),
              (RareWeights{{ItemRare::Unique, 1.0f}, {ItemRare::Normal, 70.0f}, {ItemRare::Rare, 29.0f}}));
    EXPECT_EQ(balance.Random_Rare_Percent, (RareWeights{{ItemRare::Rare, 2.0f}, {ItemRare::Normal, 8.0f}}));
    EXPECT_EQ(balance.Tax_Gacha_Rare.at(0),
              (std::vector<ItemRare>{ItemRare::Rare, ItemRare::Epic, ItemRare::Unique}));
    EXPECT_EQ(balance.Experience_Amount.at(ExperienceAct::Clear), 50);
    EXPECT_EQ(balance.NeedExp, (std::vector<int32_t>{10, 20}));
}

TEST(ContentLoader, EveryBadInputIsANamedErrorAndTheRestStillLoads) {
    // Each row breaks one spot of one file and gives the complete error text that must result. The
    // text runs from file to record to field path: misspelling the second entry of NearItems gives
    // "items.json", "Slime" and "SpinEvent.NearItems[1]", with list positions counted from 0. If
    // the record has no usable identifier, its position in the list stands in, as in items[1].
    const struct {
        const char* what;
        // A pointer to member, so a row can choose which of the fixture's texts it edits.
        std::string Files::*file;
        // Must occur in the chosen text, where only its first match is edited. An empty value
        // swaps the whole text, as the row for a list at the top does.
        const char* from;
        const char* to;
        // Without the final newline, which the loop adds. A row that expects two errors puts a
        // newline between them: renaming "jobs" to "Jobs" reports both the missing list and the
        // unknown key.
        const char* error;
    } cases[] = {
        {"unknown enumeration name", &Files::items, R"("Kind": "Wood")", R"("Kind": "Woood")",
         "items.json: Slime: Kind: unknown ItemKind name \"Woood\""},
        {"name in the wrong case", &Files::items, R"("Rare": "Rare")", R"("Rare": "rare")",
         "items.json: Pig: Rare: unknown ItemRare name \"rare\""},
        {"enumeration as a number", &Files::items, R"("Rare": "Rare")", R"("Rare": 1)",
         "items.json: Pig: Rare: expected an ItemRare name, found an integer"},
        {"bad element of an enumeration list", &Files::items, R"(["Slime", "Pig"])", R"(["Slime", "Pgi"])",
         "items.json: Slime: SpinEvent.NearItems[1]: unknown Item name \"Pgi\""},
        {"unknown effect class", &Files::items, R"("class": "Test_SpinEvent_Shapes")",
         R"("class": "SpinEvent_Nowhere")",
         "items.json: Slime: SpinEvent.class: unknown effect class \"SpinEvent_Nowhere\""},
        {"effect without a class", &Files::items, R"("class": "Test_SpinEvent_Shapes",)", "",
         "items.json: Slime: SpinEvent.class: expected the effect's class name"},
        {"unknown effect field", &Files::items, R"("AddGold": -2)", R"("AddGold": -2, "AddGodl": 3)",
         "items.json: Slime: SpinEvent.AddGodl: unknown field"},
        {"effect field of the wrong type", &Files::items, R"("AddGold": -2)", R"("AddGold": "2")",
         "items.json: Slime: SpinEvent.AddGold: expected an integer, found a text"},
        {"fraction for an integer", &Files::items, R"("AddGold": -2)", R"("AddGold": 2.5)",
         "items.json: Slime: SpinEvent.AddGold: expected an integer, found a number with a fraction"},
        {"integer out of range", &Files::items, R"("SpinGold": 1)", R"("SpinGold": 3000000000)",
         "items.json: Slime: SpinGold: integer 3000000000 is out of the 32-bit range"},
        {"effect of the wrong family", &Files::items, R"("SpinEvent": null, "DestroyEvent": null)",
         R"("SpinEvent": {"class": "Test_Treasure_SpinEvent"})",
         "items.json: Pig: SpinEvent.class: \"Test_Treasure_SpinEvent\" is a treasure effect, this field "
         "takes an "
         "item spin effect"},
        {"empty range", &Files::items, R"({"min": 1, "max": 3.5})", R"({"min": 4, "max": 3.5})",
         "items.json: Slime: SpinEvent.Gold: min 4 is greater than max 3.5"},
        {"unknown range field", &Files::items, R"({"min": 1, "max": 3.5})",
         R"({"min": 1, "max": 3.5, "avg": 2})", "items.json: Slime: SpinEvent.Gold.avg: unknown field"},
        {"unknown record field", &Files::items, R"("Name": "돼지")", R"("Name": "돼지", "Nmae": "x")",
         "items.json: Pig: Nmae: unknown field"},
        {"nested job limit", &Files::items, R"({"job": "Priest", "Level": 3})",
         R"({"job": "Monk", "Level": 3})", "items.json: Pig: JobLimit.job: unknown Job name \"Monk\""},
        {"record without its identifier", &Files::items, R"("Item": "Pig", )", "",
         "items.json: items[1]: Item: missing: every record names the identifier it describes"},
        {"second record for one identifier", &Files::items, R"("Item": "Pig")", R"("Item": "Slime")",
         "items.json: Slime: Item: a second record for Slime"},
        {"record for Null", &Files::items, R"("Item": "Pig")", R"("Item": "Null")",
         "items.json: Null: Item: Null names no Item and takes no record"},
        {"unknown family icon", &Files::items, R"("Hunt": "icons/hunt.png")", R"("Hnut": "icons/hunt.png")",
         "items.json: ItemKindImages.Hnut: unknown ItemKind name \"Hnut\""},
        {"unknown top-level key", &Files::treasures, R"({"treasures")", R"({"treasure": [], "treasures")",
         "treasures.json: treasure: unknown field"},
        {"record list missing", &Files::jobs, R"("jobs")", R"("Jobs")",
         "jobs.json: jobs: missing: the file lists its records here\njobs.json: Jobs: unknown field"},
        {"malformed JSON", &Files::jobs, R"("Story": "안녕@하세요",)", R"("Story": "안녕@하세요")",
         "jobs.json: malformed JSON: parse error at line 3, column 45: syntax error while parsing object - "
         "unexpected string literal; expected '}'"},
        {"not an object at the top", &Files::treasures, "", R"([{"treasures": []}])",
         "treasures.json: expected an object at the top, found a list"},
        {"unknown rarity key in a weight map", &Files::balance, R"("Unique": 1,)", R"("Uniqe": 1,)",
         "balance.json: BalanceData: Stage_ItemRare_Gacha_Percent[0].Uniqe: unknown ItemRare name \"Uniqe\""},
        {"negative weight", &Files::balance, R"("Rare": 2,)", R"("Rare": -2,)",
         "balance.json: BalanceData: Random_Rare_Percent.Rare: a weight cannot be negative"},
        {"unknown difficulty", &Files::balance, R"({"Hard":)", R"({"Hell":)",
         "balance.json: BalanceData: DifficultyData.Hell: unknown StageDifficulty name \"Hell\""},
        {"bad schedule field", &Files::balance, R"("Give_SpinItemCount": 2)", R"("Give_SpinItemCount": true)",
         "balance.json: BalanceData: DifficultyData.Hard.Give_SpinItemCount: expected an integer, found a "
         "boolean"},
        {"bad tax rarity", &Files::balance, R"(["Rare", "Epic", "Unique"])", R"(["Rare", "Epic", 3])",
         "balance.json: BalanceData: Tax_Gacha_Rare[0][2]: expected an ItemRare name, found an integer"},
        {"unknown experience act", &Files::balance, R"("Spin": 1)", R"("Spinn": 1)",
         "balance.json: BalanceData: Experience_Amount.Spinn: unknown ExperienceAct name \"Spinn\""},
        {"unknown balance field", &Files::balance, R"("ShowAdsSpinCount")", R"("ShowAdSpinCount")",
         "balance.json: BalanceData: ShowAdSpinCount: unknown field"},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each row keeps one row's damage out of the next.
        Files files;
        // The member access binds first, so this reads as files.*(c.file): the text that the row
        // points to.
        files.*c.file = Replace(files.*c.file, c.from, c.to);
        const ContentLoadResult result = Load(files);
        // Equality, not a search, so a follow-on error from the same mistake also fails the row.
        // An effect with an unknown class, for example, must not go on to report its fields as
        // unknown.
        EXPECT_EQ(Joined(result.errors), std::string(c.error) + "\n") << c.what;
        // Even a file that cannot be parsed leaves a content object with whatever the other files
        // gave. The assertion guards the access below.
        ASSERT_NE(result.content, nullptr) << c.what;
        // Only the broken file is affected: the job file loads in every case but its own.
        if (c.file != &Files::jobs) {
            EXPECT_TRUE(result.content->JobDatas.contains(Job::Priest)) << c.what;
        }
    }
}

TEST(ContentLoader, AMissingFolderNamesEachFile) {
    const TempFolder folder;
    // The subfolder is never created, so each of the four files fails to open and gets its own
    // error; the load does not stop at the first.
    const ContentLoadResult result = ContentLoader::Load(folder.Path() / "nowhere", MakeTestEffectRegistry());
    // Asserted because the lines below index the list up to 3.
    ASSERT_EQ(result.errors.size(), 4u);
    EXPECT_EQ(result.errors[0].file, "items.json");
    EXPECT_EQ(result.errors[3].file, "balance.json");
    // Only the start of the message is fixed here; the rest is printed if the check fails.
    EXPECT_TRUE(result.errors[0].message.starts_with("cannot open ")) << result.errors[0].message;
}

TEST(ContentLoader, TheCatalogueDumpLoadsBackToTheSameCatalogue) {
    const ContentLoadResult first = Load(Files{});
    ASSERT_TRUE(first.Ok()) << Joined(first.errors);
    const TempFolder folder;
    // Writes the loaded catalogue as a content folder that the loader can read again, so writer
    // and loader have to agree on field names and value forms.
    TestContent::WriteFolder(*first.content, folder.Path());
    const ContentLoadResult second = ContentLoader::Load(folder.Path(), MakeTestEffectRegistry());
    ASSERT_TRUE(second.Ok()) << Joined(second.errors);
    // Comparing dumps covers the whole catalogue without listing its fields. Something that the
    // dump leaves out of both sides would not show, which is why the checks below look into one
    // dump directly.
    EXPECT_EQ(CatalogueJson::Write(*second.content), CatalogueJson::Write(*first.content));

    const Json dump = CatalogueJson::Write(*first.content);
    EXPECT_EQ(dump["enums"]["Item"]["Null"], -1);
    EXPECT_EQ(dump["enums"]["ItemRare"]["Unique"], 3);
    // The dump must list every enumeration table, so a table added to the program has to appear
    // here too.
    EXPECT_EQ(dump["enums"].size(), AllEnumTables().size());
    const Json& slime = dump["items"][0];  // identifier order: Slime (2) before Pig (18)
    EXPECT_EQ(slime["Item"], "Slime");
    EXPECT_EQ(slime["SpinEvent"]["class"], "Test_SpinEvent_Shapes");
    EXPECT_EQ(slime["SpinEvent"]["Percent"], 12.5);
    EXPECT_EQ(slime["SpinEvent"]["Gold"], (Json{{"min", 1.0}, {"max", 3.5}}));
    // An absent effect is written as an explicit null.
    EXPECT_EQ(dump["items"][1]["DestroyEvent"], nullptr);
    EXPECT_EQ(dump["balance"]["Random_Rare_Percent"].begin().key(), "Rare");  // authored order kept
}
