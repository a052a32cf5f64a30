/*
 * Tests the content check by changing a complete catalogue in one known way per case and comparing
 * the full list of problem lines, wording and order included, with the expected list. A problem
 * that a case did not mean to cause therefore fails it just as a missing one does. Each case
 * starts from a fresh TestContent::Complete(), so changes don't carry over, and a temporary folder
 * plays the content folder in which picture files are looked up. The last test looks at the
 * warnings instead, before and after a record starts to use an effect class.
 */
#include "catalogue/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "effects/GameEffects.h"
#include "effects/addremove/SpinEvent_AddItem.h"
#include "effects/gold/SpinEvent_Near_Item_Gold.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContent.h"

namespace {

// Turns the problems into plain strings, so a failed comparison prints readable lines.
std::vector<std::string> Lines(const std::vector<ContentError>& problems) {
    std::vector<std::string> lines;
    for (const ContentError& problem : problems) lines.push_back(problem.ToString());
    return lines;
}

// Touches items only; a case about treasures has to clear their flags itself.
void SetGachaFlagOfRare(GameContent& content, ItemRare rare, bool flag) {
    for (auto& [id, item] : content.Items.ItemDatas) {
        if (item.Rare == rare) item.GachaFlag = flag;
    }
}

}  // namespace

TEST(ContentCheck, ACompleteCatalogueHasNoProblems) {
    const TempFolder folder;
    // Compared with an empty list rather than through empty(), so a failure prints the problems
    // that were found.
    EXPECT_EQ(Lines(ContentCheck::Run(TestContent::Complete(), folder.Path())), std::vector<std::string>{});
}

TEST(ContentCheck, NamesWhatTheRulesWouldTripOver) {
    // `what` names the case in a failure message, `breakIt` changes the catalogue, and `problems`
    // is the complete expected output in the order of the check.
    const struct {
        const char* what;
        std::function<void(GameContent&)> breakIt;
        std::vector<std::string> problems;
    } cases[] = {
        {"missing item record",
         [](GameContent& c) { c.Items.ItemDatas.erase(Item::SpaceItem); },
         {"items.json: SpaceItem: no record for this item"}},
        {"missing treasure record",
         [](GameContent& c) { c.Treasures.TreasureDatas.erase(Treasure::Hunt_Team); },
         {"treasures.json: Hunt_Team: no record for this treasure"}},
        {"missing job record",
         [](GameContent& c) { c.JobDatas.erase(Job::Magician); },
         {"jobs.json: Magician: no record for this job"}},
        {"start item without a record",
         [](GameContent& c) {
             // Coin is the second start item of all three jobs, so removing this one record causes
             // four lines: one for the item and one StartItems[1] line per job.
             c.Items.ItemDatas.erase(Item::Coin);
             // Xenaris has a record and passes; Null has none, so only index 1 is reported.
             c.JobDatas[Job::Priest].StartTreasures = {Treasure::Xenaris, Treasure::Null};
         },
         {"items.json: Coin: no record for this item",
          "jobs.json: Adventurer: StartItems[1]: start item Coin has no record",
          "jobs.json: Priest: StartItems[1]: start item Coin has no record",
          "jobs.json: Priest: StartTreasures[1]: start treasure Null has no record",
          "jobs.json: Magician: StartItems[1]: start item Coin has no record"}},
        {"family without an icon",
         [](GameContent& c) { c.Items.ItemDatas[Item::Pig].Kind = ItemKind::Food; },
         {"items.json: ItemKindImages: Food: no icon for a family that items use"}},
        {"pictures",
         [](GameContent& c) {
             // Five different ways for a picture to fail. The expected lines follow the order of
             // the check and not that of these edits: Key and Meat come before Pig and Egg, and
             // the treasure comes last.
             c.Items.ItemDatas[Item::Pig].Image = ImageRef{"emoji:"};
             c.Items.ItemDatas[Item::Egg].Image = ImageRef{"../outside.png"};
             c.Items.ItemDatas[Item::Key].Image = ImageRef{"/etc/passwd"};
             // A well-formed path inside the folder, so it gets as far as the search for the file
             // and fails there.
             c.Items.ItemDatas[Item::Meat].Image = ImageRef{"pictures/missing.png"};
             c.Treasures.TreasureDatas[Treasure::Sea].Image = ImageRef{};
         },
         {"items.json: Key: Image: picture path \"/etc/passwd\" leaves the content folder",
          "items.json: Meat: Image: picture file \"pictures/missing.png\" does not exist",
          "items.json: Pig: Image: \"emoji:\" names no glyph",
          "items.json: Egg: Image: picture path \"../outside.png\" leaves the content folder",
          "treasures.json: Sea: Image: no picture"}},
        {"stories",
         [](GameContent& c) {
             JobData& job = c.JobDatas[Job::Adventurer];
             // Two pictures with two texts are the smallest set that passes for a start story, so
             // this part must add no line.
             job.StartStroyImages = {ImageRef{"emoji:1"}, ImageRef{"emoji:2"}};
             job.StartStroys = {"one", "two"};      // enough: the closing text repeats the last page
             // The complete catalogue gives this story one picture, so a second page has none to
             // show.
             job.End_Fail_Stroys = {"one", "two"};  // a page without a picture
             // One picture and no text at all falls below the minimum of one text per picture.
             c.JobDatas[Job::Priest].StartStroyImages = {ImageRef{"emoji:1"}};
             c.JobDatas[Job::Priest].StartStroys = {};
         },
         {"jobs.json: Adventurer: End_Fail_StroyImages: 1 pictures for 2 pages of End_Fail_Stroys",
          "jobs.json: Priest: StartStroys: 0 texts for 1 pictures: every picture needs its text, and the "
          "closing "
          "line is the last text"}},
        {"difficulty without a schedule",
         [](GameContent& c) {
             // Hard keeps its five instalments, so the longest schedule is still 5 and the period
             // tables cause no further lines.
             c.Balance.BalanceData.DifficultyData.erase(StageDifficulty::Easy);
             c.Balance.BalanceData.DifficultyData[StageDifficulty::Normal].Stage_Tax_GoldList.clear();
         },
         {"balance.json: BalanceData: DifficultyData.Easy: no tax schedule for this difficulty",
          "balance.json: BalanceData: DifficultyData.Normal.Stage_Tax_GoldList: no instalments"}},
        {"period tables shorter than the longest schedule",
         [](GameContent& c) {
             BalanceData& b = c.Balance.BalanceData;
             // The tables are cut to four different states of short: 4, 4, 3 and 2 entries against
             // a longest schedule of 5. Each message has to give the length of its own table.
             b.Stage_Turn_List.pop_back();
             b.Stage_ItemRare_Gacha_Percent.resize(4);
             b.Stage_TreasureRare_Gacha_Percent.resize(3);
             b.Tax_Gacha_Rare.resize(2);
         },
         {"balance.json: BalanceData: Stage_Turn_List: 4 entries, but the longest schedule has 5 tax periods",
          "balance.json: BalanceData: Stage_ItemRare_Gacha_Percent: 4 entries, but the longest schedule has "
          "5 tax "
          "periods",
          "balance.json: BalanceData: Stage_TreasureRare_Gacha_Percent: 3 entries, but the longest schedule "
          "has 5 "
          "tax periods",
          "balance.json: BalanceData: Tax_Gacha_Rare: 2 entries, but the longest schedule has 5 tax "
          "periods"}},
        {"bad period entries",
         [](GameContent& c) {
             BalanceData& b = c.Balance.BalanceData;
             // Each edit spoils one entry and leaves the table lengths as they were, so the length
             // messages of the case above stay away.
             b.Stage_Turn_List[1] = 0;
             // The only rarity listed has weight 0, which leaves nothing to draw in the third
             // period.
             b.Stage_ItemRare_Gacha_Percent[2] = {{ItemRare::Normal, 0.0f}};
             b.Tax_Gacha_Rare[4] = {ItemRare::Rare, ItemRare::Rare};
             // Drops the last weight, Unique, while items of that rarity still exist.
             b.Random_Rare_Percent.pop_back();
             b.NeedExp[2] = 0;
         },
         {"balance.json: BalanceData: Stage_Turn_List[1]: a tax period lasts at least one spin",
          "balance.json: BalanceData: Stage_ItemRare_Gacha_Percent[2]: no rarity has a weight",
          "balance.json: BalanceData: Tax_Gacha_Rare[4]: 2 rarities for an offer of 3",
          "balance.json: BalanceData: Random_Rare_Percent.Unique: no weight for a rarity that items have",
          "balance.json: BalanceData: NeedExp[2]: a level needs a positive amount"}},
        {"no level table",
         [](GameContent& c) { c.Balance.BalanceData.NeedExp.clear(); },
         {"balance.json: BalanceData: NeedExp: no levels"}},
        // Pools follow the offers: GachaFlag, the job limit, and never the tokens or SpaceItem.
        {"rarity that no job can be offered",
         [](GameContent& c) { SetGachaFlagOfRare(c, ItemRare::Epic, false); },
         {"items.json: pool Adventurer/Epic: no item of this rarity can be offered in Adventurer runs, but "
          "Stage_ItemRare_Gacha_Percent[0] draws one",
          "items.json: pool Priest/Epic: no item of this rarity can be offered in Priest runs, but "
          "Stage_ItemRare_Gacha_Percent[0] draws one",
          "items.json: pool Magician/Epic: no item of this rarity can be offered in Magician runs, but "
          "Stage_ItemRare_Gacha_Percent[0] draws one"}},
        {"rarity limited to one job",
         [](GameContent& c) {
             // Priest runs can still be offered Unique items, so only the Adventurer and Magician
             // pools are empty.
             for (auto& [id, item] : c.Items.ItemDatas) {
                 if (item.Rare != ItemRare::Unique) continue;
                 item.JobLimitFlag = true;
                 item.JobLimit.job = Job::Priest;
             }
             // Weight 0 is never drawn by the ordinary offer; only the tax offer asks for Unique.
             for (RareWeights& weights : c.Balance.BalanceData.Stage_ItemRare_Gacha_Percent) {
                 // back() is the Unique weight. With it at 0 in each period, the message has to
                 // name the tax offer, whose first entry lists Unique, as the place that draws
                 // one.
                 weights.back().second = 0.0f;
             }
         },
         {"items.json: pool Adventurer/Unique: no item of this rarity can be offered in Adventurer runs, but "
          "Tax_Gacha_Rare[0] draws one",
          "items.json: pool Magician/Unique: no item of this rarity can be offered in Magician runs, but "
          "Tax_Gacha_Rare[0] draws one"}},
        {"only tokens left in a rarity",
         [](GameContent& c) {
             // Must run before the loop below: it clears the flag on Normal items, tokens of that
             // rarity included, and would undo the loop's work if it came second.
             SetGachaFlagOfRare(c, ItemRare::Normal, false);
             for (const Item token : {Item::SpinItem, Item::RemoveItem, Item::SpaceItem}) {
                 // These three have their flag set and are still not offered, so the Normal pool
                 // counts as empty for each job.
                 c.Items.ItemDatas[token].GachaFlag = true;
             }
             for (RareWeights& weights : c.Balance.BalanceData.Stage_TreasureRare_Gacha_Percent) {
                 // front() is the Normal weight. Rare keeps its 25, so the treasure pool emptied
                 // below is still one that a period draws from.
                 weights.front().second = 0.0f;
             }
             // The check goes job by job, items before treasures, so the six expected lines
             // alternate between the two files. A pool gets one line, naming the first period that
             // draws from it, although all five periods do.
             for (auto& [id, treasure] : c.Treasures.TreasureDatas) {
                 if (treasure.Rare == ItemRare::Rare) treasure.GachaFlag = false;
             }
         },
         {"items.json: pool Adventurer/Normal: no item of this rarity can be offered in Adventurer runs, but "
          "Stage_ItemRare_Gacha_Percent[0] draws one",
          "treasures.json: pool Adventurer/Rare: no treasure of this rarity can be offered in Adventurer "
          "runs, but "
          "Stage_TreasureRare_Gacha_Percent[0] draws one",
          "items.json: pool Priest/Normal: no item of this rarity can be offered in Priest runs, but "
          "Stage_ItemRare_Gacha_Percent[0] draws one",
          "treasures.json: pool Priest/Rare: no treasure of this rarity can be offered in Priest runs, but "
          "Stage_TreasureRare_Gacha_Percent[0] draws one",
          "items.json: pool Magician/Normal: no item of this rarity can be offered in Magician runs, but "
          "Stage_ItemRare_Gacha_Percent[0] draws one",
          "treasures.json: pool Magician/Rare: no treasure of this rarity can be offered in Magician runs, "
          "but "
          "Stage_TreasureRare_Gacha_Percent[0] draws one"}},
    };
    // Stays empty and is shared by the cases: the complete catalogue uses emoji pictures, so it
    // needs no files here.
    const TempFolder folder;
    for (const auto& c : cases) {
        GameContent content = TestContent::Complete();
        c.breakIt(content);
        EXPECT_EQ(Lines(ContentCheck::Run(content, folder.Path())), c.problems) << c.what;
    }
}

TEST(ContentCheck, PictureFilesAreFoundInTheContentFolder) {
    const TempFolder folder;
    // The content is no real image. The check passes all the same, so it asks for the file's
    // existence and does not decode it.
    folder.Write("pictures/pig.png", "png");
    GameContent content = TestContent::Complete();
    content.Items.ItemDatas[Item::Pig].Image = ImageRef{"pictures/pig.png"};
    EXPECT_TRUE(ContentCheck::Run(content, folder.Path()).empty());
}

TEST(ContentCheck, EffectsAreDescribedLinkOnlyWhatTheyNameAndNameOnlyWhatCanBeHad) {
    // Makes a new effect on each call, so no two records share one.
    const auto nearGold = [](std::vector<Item> items) {
        auto effect = std::make_shared<SpinEvent_Near_Item_Gold>();
        effect->NearItems = std::move(items);
        return effect;
    };
    const struct {
        const char* what;
        std::function<void(GameContent&)> change;
        std::vector<std::string> problems;
    } cases[] = {
        {"described, linking what it names",
         [&](GameContent& c) {
             // The effect names Meat and the text links Meat, so they agree. [Gold] is accepted
             // too, as it links neither an item nor a treasure.
             c.Items.ItemDatas[Item::Pig].SpinEvent = nearGold({Item::Meat});
             c.Items.ItemDatas[Item::Pig].Near_Description = "인접한 [Item_Meat] 하나마다 [Gold] 1개";
         },
         {}},
        {"an effect without any description",
         [&](GameContent& c) { c.Items.ItemDatas[Item::Pig].SpinEvent = nearGold({Item::Meat}); },
         {"items.json: Pig: Description: the item has an effect but no description"}},
        {"a link to an item the effect does not name, and one to no item at all",
         [&](GameContent& c) {
             c.Items.ItemDatas[Item::Pig].SpinEvent = nearGold({Item::Meat});
             // Three links with three outcomes: Meat is named by the effect and passes, Apple is
             // an item but not named, and Item_Aple matches no item.
             c.Items.ItemDatas[Item::Pig].Near_Description = "[Item_Meat] [Item_Apple] [Item_Aple]";
             // Links in the general description are checked as well, and a treasure link gets its
             // own wording.
             c.Items.ItemDatas[Item::Pig].Description = "[Treasure_Bonus] 보너스";
         },
         {"items.json: Pig: Near_Description: links the item Apple, which its effects never name",
          "items.json: Pig: Near_Description: links \"Item_Aple\", which names no item",
          "items.json: Pig: Description: links the treasure Bonus, which its effects never name"}},
        {"partners that no run can obtain, unless something that can be had makes them",
         [&](GameContent& c) {
             // Without the flag neither Ghost nor Skeleton can be offered, so a run can get them
             // only if something else makes them.
             c.Items.ItemDatas[Item::Ghost].GachaFlag = false;
             c.Items.ItemDatas[Item::Skeleton].GachaFlag = false;
             c.Items.ItemDatas[Item::Pig].SpinEvent = nearGold({Item::Ghost, Item::Skeleton});
             // A text without links is enough: the description need not link what the effect
             // names.
             c.Items.ItemDatas[Item::Pig].Near_Description = "유령";
             // Grave can still be offered and adds a Skeleton, which makes Skeleton obtainable.
             // Ghost has no such source and is the only one reported.
             auto grave = std::make_shared<SpinEvent_AddItem>();
             grave->AddItems = {Item::Skeleton};
             c.Items.ItemDatas[Item::Grave].SpinEvent = grave;
             // Grave now has an effect, so without a text it would add a missing-description line
             // to the result.
             c.Items.ItemDatas[Item::Grave].Description = "해골";
         },
         {"items.json: Pig: SpinEvent: names the item Ghost, which no run can ever obtain"}},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        GameContent content = TestContent::Complete();
        c.change(content);
        EXPECT_EQ(Lines(ContentCheck::Run(content, folder.Path())), c.problems) << c.what;
    }
}

TEST(ContentCheck, WarnsOfEffectClassesThatNoRecordUses) {
    // The records of the complete catalogue carry no effects, so the class looked for here starts
    // out unused.
    GameContent content = TestContent::Complete();
    const std::vector<std::string> before = ContentCheck::Warnings(content, GameEffects());
    const std::string unused =
        "effect class SpinEvent_Near_Item_Gold (item spin effect) is used by no record";
    EXPECT_NE(std::find(before.begin(), before.end(), unused), before.end());
    auto effect = std::make_shared<SpinEvent_Near_Item_Gold>();
    // One record is enough to count as a use.
    content.Items.ItemDatas[Item::Pig].SpinEvent = effect;
    const std::vector<std::string> after = ContentCheck::Warnings(content, GameEffects());
    EXPECT_EQ(std::find(after.begin(), after.end(), unused), after.end());
    // Exactly one warning goes away: using this class must not silence or add a warning about
    // another.
    EXPECT_EQ(after.size() + 1, before.size());
}
