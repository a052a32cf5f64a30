/*
 * Builds a catalogue in memory, keeps it installed process-wide while a TestContent lives, and can
 * write one out as a content folder. The constructor remembers the catalogue that was installed
 * and the destructor puts it back, so nested objects must go away in the reverse order of their
 * creation. Get, AddItem and AddTreasure change the very object that is installed, so edits need
 * no second Install. Complete assembles its records from the small makers above it, and
 * WriteFolder splits one JSON document over several files.
 */
#include "tests/support/TestContent.h"

#include <fstream>
#include <stdexcept>

#include "catalogue/CatalogueJson.h"
#include "catalogue/ContentLoader.h"
#include "progression/QuestManager.h"

namespace {

constexpr const char* kPicture = "emoji:🟢";

ItemData MakeItem(Item item, ItemRare rare, int32_t spinGold) {
    ItemData data;
    data.Item = item;
    data.Image = ImageRef{kPicture};
    data.Name = std::string(EnumName(item));
    // The one family used for items and treasures here, so a single family icon completes the
    // catalogue.
    data.Kind = ItemKind::Wood;
    data.Rare = rare;
    data.SpinGold = spinGold;
    return data;
}

TreasureData MakeTreasure(Treasure treasure, ItemRare rare) {
    TreasureData data;
    data.treasure = treasure;
    data.Image = ImageRef{kPicture};
    data.Name = std::string(EnumName(treasure));
    data.Kind = ItemKind::Wood;
    data.Rare = rare;
    return data;
}

// Identifiers are numbered in blocks of a thousand per rarity.
ItemRare RareOfBlock(int32_t value) {
    // Integer division picks the block: 999 gives 0 and so Normal, 1005 gives 1 and so Rare.
    // Values of 4000 and above fall back to Normal.
    switch (value / 1000) {
        case 1:
            return ItemRare::Rare;
        case 2:
            return ItemRare::Epic;
        case 3:
            return ItemRare::Unique;
        default:
            return ItemRare::Normal;
    }
}

BalanceData CompleteBalance() {
    BalanceData balance;
    balance.DifficultyData[StageDifficulty::Easy] = {{100, 200, 300}, 1, 1};
    balance.DifficultyData[StageDifficulty::Normal] = {{150, 300, 450, 600}, 1, 1};
    balance.DifficultyData[StageDifficulty::Hard] = {{200, 400, 600, 800, 1000}, 1, 1};
    // Five entries, like the period tables below, because the Hard schedule has five instalments
    // and the content check wants each table as long as the longest schedule.
    balance.Stage_Turn_List = {10, 10, 15, 15, 20};
    // The weights add up to 100. Tests reach Normal through front() and Unique through back(), so
    // the order matters.
    const RareWeights weights{
        {ItemRare::Normal, 70.0f}, {ItemRare::Rare, 25.0f}, {ItemRare::Epic, 4.5f}, {ItemRare::Unique, 0.5f}};
    balance.Stage_ItemRare_Gacha_Percent.assign(5, weights);
    balance.Stage_TreasureRare_Gacha_Percent.assign(5, weights);
    // Three rarities per period, one for each choice of an offer of three.
    balance.Tax_Gacha_Rare.assign(5, {ItemRare::Rare, ItemRare::Epic, ItemRare::Unique});
    balance.Random_Rare_Percent = weights;
    for (const EnumEntry<ExperienceAct>& act : EnumEntries<ExperienceAct>())
        balance.Experience_Amount[act.value] = 1;
    balance.NeedExp = {10, 20, 30};
    return balance;
}

void WriteJson(const std::filesystem::path& file, const Json& json) {
    std::ofstream stream(file, std::ios::binary);
    stream << json.dump(2);
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

TestContent::TestContent() : TestContent(GameContent{}) {}

// The old catalogue is read in the initialiser list, before the body installs the new one; read
// afterwards, it would be this object's own catalogue and the destructor could not restore the old
// one.
TestContent::TestContent(GameContent built)
    : content(std::make_shared<GameContent>(std::move(built))), previous(GameContent::Installed()) {
    GameContent::Install(content);
}

TestContent::~TestContent() {
    GameContent::Install(previous);
}

ItemData& TestContent::AddItem(Item item, ItemRare rare, int32_t spinGold) {
    // Assignment replaces a record that is already there, so a second call for the same item drops
    // what a test had set on it.
    return content->Items.ItemDatas[item] = MakeItem(item, rare, spinGold);
}

TreasureData& TestContent::AddTreasure(Treasure treasure, ItemRare rare) {
    return content->Treasures.TreasureDatas[treasure] = MakeTreasure(treasure, rare);
}

GameContent TestContent::Complete() {
    GameContent complete;
    for (const EnumEntry<Item>& entry : EnumEntries<Item>()) {
        // Null is an identifier without a record, here and in the treasure loop below.
        if (entry.value == Item::Null) continue;
        complete.Items.ItemDatas[entry.value] = MakeItem(entry.value, RareOfBlock(ToInt(entry.value)), 1);
    }
    complete.Items.ItemKindImages[ItemKind::Wood] = ImageRef{"emoji:🌲"};
    for (const EnumEntry<Treasure>& entry : EnumEntries<Treasure>()) {
        if (entry.value == Treasure::Null) continue;
        complete.Treasures.TreasureDatas[entry.value] =
            MakeTreasure(entry.value, RareOfBlock(ToInt(entry.value)));
    }
    const std::pair<Job, Item> characters[] = {
        {Job::Adventurer, Item::Adventurer}, {Job::Priest, Item::Priest}, {Job::Magician, Item::Magician}};
    for (const auto& [job, character] : characters) {
        JobData& data = complete.JobDatas[job];
        data.job = job;
        data.Name = std::string(EnumName(job));
        data.Image = ImageRef{kPicture};
        data.Story = "빚을 갚아라@시작";
        data.StartStroyImages = {ImageRef{"emoji:📜"}};
        // Two texts for one picture: the last text is the closing line. The end stories need just
        // one text per picture.
        data.StartStroys = {"첫 장", "끝"};
        data.End_Clear_StroyImages = {ImageRef{"emoji:🎉"}};
        data.End_Clear_Stroys = {"갚았다"};
        data.End_Fail_StroyImages = {ImageRef{"emoji:💀"}};
        data.End_Fail_Stroys = {"못 갚았다"};
        data.StartItems = {character, Item::Coin};
    }
    complete.Balance.BalanceData = CompleteBalance();
    return complete;
}

// The folder must exist already: opening a stream for writing creates the file but no directories.
void TestContent::WriteFolder(const GameContent& content, const std::filesystem::path& folder) {
    const Json catalogue = CatalogueJson::Write(content);
    WriteJson(folder / ContentLoader::ItemsFile,
              Json{{"ItemKindImages", catalogue["ItemKindImages"]}, {"items", catalogue["items"]}});
    WriteJson(folder / ContentLoader::TreasuresFile, Json{{"treasures", catalogue["treasures"]}});
    WriteJson(folder / ContentLoader::JobsFile, Json{{"jobs", catalogue["jobs"]}});
    // The balance file holds the balance object itself, while the other files wrap their lists in
    // a named key.
    WriteJson(folder / ContentLoader::BalanceFile, catalogue["balance"]);
    // The daily quests are not part of this catalogue; the shipped ones name only identifiers
    // that every complete catalogue has.
    std::filesystem::copy_file(ContentLoader::DefaultFolder() / QuestManager::QuestsFile,
                               folder / QuestManager::QuestsFile,
                               std::filesystem::copy_options::overwrite_existing);
    // The title's demonstration likewise (IntroAnimationScript::kFileName, of the presentation).
    std::filesystem::copy_file(ContentLoader::DefaultFolder() / "intro_animation.json",
                               folder / "intro_animation.json",
                               std::filesystem::copy_options::overwrite_existing);
}
