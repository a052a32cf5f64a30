/*
 * Checks loaded content for gaps and contradictions and returns them as a list instead of stopping
 * at the first. A short-lived Checker runs one check per area, and each appends to the shared
 * problem list. Most checks walk an enumeration rather than the loaded maps, because a missing
 * record can be noticed only that way. The later checks combine areas: offer pools compare balance
 * tables with records, and descriptions and obtainability follow what effects refer to. Warnings
 * works separately and compares the registered effect classes with those in use.
 */
#include "catalogue/ContentCheck.h"

#include <algorithm>
#include <set>

#include "catalogue/ContentLoader.h"
#include "catalogue/DescriptionTokens.h"
#include "catalogue/EffectReferences.h"
#include "rulecore/DestroyEventBase.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureDestroyEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"

namespace {

// These pointers also serve as identities: CheckOfferPools compares file with kItems by address
// and uses the pointers as set keys. Pass these constants on, not string literals with the same
// text.
constexpr const char* kItems = ContentLoader::ItemsFile;
constexpr const char* kTreasures = ContentLoader::TreasuresFile;
constexpr const char* kJobs = ContentLoader::JobsFile;
constexpr const char* kBalance = ContentLoader::BalanceFile;
constexpr const char* kBalanceRecord = "BalanceData";

// Holds the state of one check run. The checks only read the content and share nothing but the
// problem list, so their order decides the order of the reported problems and nothing else.
class Checker {
public:
    // Keeps references to both arguments, so the content and the folder path must outlive the
    // checker.
    Checker(const GameContent& content, const std::filesystem::path& folder)
        : content(content), folder(folder), balance(content.Balance.BalanceData) {}

    std::vector<ContentError> Run() {
        CheckItems();
        CheckTreasures();
        CheckJobs();
        CheckBalance();
        CheckOfferPools();
        CheckDescriptions();
        CheckObtainable();
        // Moves the list out of the member, so a checker is good for one run.
        return std::move(problems);
    }

private:
    void Problem(const char* file, std::string record, std::string field, std::string message) {
        // An empty field means that the problem concerns the record as a whole, such as a record
        // that is missing.
        problems.push_back(ContentError{file, std::move(record), std::move(field), std::move(message)});
    }

    // A picture must name a glyph or a file inside the content folder that exists. Paths leaving
    // the folder are refused: content must not reach files elsewhere on the device.
    void CheckImage(const char* file, const std::string& record, const std::string& field,
                    const ImageRef& image, bool required) {
        if (image.IsNone()) {
            if (required) Problem(file, record, field, "no picture");
            // Without this return, an optional picture that is absent would go on to the file test
            // and be reported as missing.
            return;
        }
        if (image.IsEmoji()) {
            if (image.Emoji().empty()) Problem(file, record, field, "\"emoji:\" names no glyph");
            return;
        }
        const std::filesystem::path path(image.text);
        // Any \"..\" component counts as leaving, even in a path like a/../b.png that would end up
        // inside the folder. Absolute paths must be refused before the join below, because joining
        // one to the folder discards the folder.
        const bool leaves = path.is_absolute() || std::any_of(path.begin(), path.end(),
                                                              [](const auto& part) { return part == ".."; });
        if (leaves) {
            Problem(file, record, field, "picture path \"" + image.text + "\" leaves the content folder");
            return;
        }
        // A relative path is resolved against the content folder, not the working directory. A
        // directory of that name fails the test just like a missing file.
        if (!std::filesystem::is_regular_file(folder / path)) {
            Problem(file, record, field, "picture file \"" + image.text + "\" does not exist");
        }
    }

    void CheckItems() {
        const ItemManager& items = content.Items;
        std::set<ItemKind> usedKinds;
        // Walks the enumeration, so an item that was declared but never given a record is
        // reported. Walking ItemDatas would pass over it in silence.
        for (const EnumEntry<Item>& entry : EnumEntries<Item>()) {
            // Null stands for no item, so it needs no record.
            if (entry.value == Item::Null) continue;
            const auto found = items.ItemDatas.find(entry.value);
            if (found == items.ItemDatas.end()) {
                Problem(kItems, std::string(entry.name), "", "no record for this item");
                continue;
            }
            const ItemData& item = found->second;
            CheckImage(kItems, std::string(entry.name), "Image", item.Image, true);
            if (item.Name.empty()) Problem(kItems, std::string(entry.name), "Name", "empty name");
            // Collects only the families that items really have. The set makes a missing icon one
            // problem, however many items share the family.
            if (item.Kind != ItemKind::Null) usedKinds.insert(item.Kind);
        }
        for (const ItemKind kind : usedKinds) {
            const auto icon = items.ItemKindImages.find(kind);
            // Only used families are looked up, so a family without items may lack an icon.
            if (icon == items.ItemKindImages.end()) {
                Problem(kItems, "ItemKindImages", std::string(EnumName(kind)),
                        "no icon for a family that items use");
            } else {
                CheckImage(kItems, "ItemKindImages", std::string(EnumName(kind)), icon->second, true);
            }
        }
    }

    void CheckTreasures() {
        // A record without an effect is allowed: such a treasure can be owned and shown and simply
        // never acts, which is how records wait for their authored effects.
        for (const EnumEntry<Treasure>& entry : EnumEntries<Treasure>()) {
            // As with items, Null is left out and every other enumerator needs a record.
            if (entry.value == Treasure::Null) continue;
            const auto found = content.Treasures.TreasureDatas.find(entry.value);
            if (found == content.Treasures.TreasureDatas.end()) {
                Problem(kTreasures, std::string(entry.name), "", "no record for this treasure");
                continue;
            }
            const TreasureData& treasure = found->second;
            CheckImage(kTreasures, std::string(entry.name), "Image", treasure.Image, true);
            if (treasure.Name.empty()) Problem(kTreasures, std::string(entry.name), "Name", "empty name");
        }
    }

    void CheckJobs() {
        for (const EnumEntry<Job>& entry : EnumEntries<Job>()) {
            const std::string record(entry.name);
            // Unlike items and treasures, no enumerator is skipped here: each Job value needs a
            // record.
            const auto found = content.JobDatas.find(entry.value);
            if (found == content.JobDatas.end()) {
                Problem(kJobs, record, "", "no record for this job");
                continue;
            }
            const JobData& job = found->second;
            CheckImage(kJobs, record, "Image", job.Image, true);
            CheckOpeningStory(record, job);
            CheckEndingStory(record, "End_Clear_StroyImages", job.End_Clear_StroyImages, "End_Clear_Stroys",
                             job.End_Clear_Stroys);
            CheckEndingStory(record, "End_Fail_StroyImages", job.End_Fail_StroyImages, "End_Fail_Stroys",
                             job.End_Fail_Stroys);
            for (size_t i = 0; i < job.StartItems.size(); ++i) {
                const Item item = job.StartItems[i];
                // The starting lists hold identifiers only, so an entry can name an item whose
                // record was never loaded. The index in the message tells repeated entries apart.
                if (!content.Items.ItemDatas.contains(item)) {
                    Problem(kJobs, record, Indexed("StartItems", i),
                            "start item " + std::string(EnumName(item)) + " has no record");
                }
            }
            for (size_t i = 0; i < job.StartTreasures.size(); ++i) {
                const Treasure treasure = job.StartTreasures[i];
                // The same test for treasures, against their own table.
                if (!content.Treasures.TreasureDatas.contains(treasure)) {
                    Problem(kJobs, record, Indexed("StartTreasures", i),
                            "start treasure " + std::string(EnumName(treasure)) + " has no record");
                }
            }
        }
    }

    // The opening story has one page per picture, each with the text of its index, and then
    // fades out its last text; so it needs a text for every picture and at least one.
    void CheckOpeningStory(const std::string& record, const JobData& job) {
        // Two pictures with three texts pass, and so does no picture with one text. Three pictures
        // with two texts fail, and so do empty lists, since the closing line would be missing.
        if (job.StartStroys.empty() || job.StartStroys.size() < job.StartStroyImages.size()) {
            Problem(kJobs, record, "StartStroys",
                    std::to_string(job.StartStroys.size()) + " texts for " +
                        std::to_string(job.StartStroyImages.size()) +
                        " pictures: every picture needs its text, and the closing line is the last text");
        }
        CheckImages(record, "StartStroyImages", job.StartStroyImages);
    }

    // The ending stories have one page per text, each showing the picture of its index.
    void CheckEndingStory(const std::string& record, const char* imagesField,
                          const std::vector<ImageRef>& images, const char* textsField,
                          const std::vector<std::string>& texts) {
        // The rule runs opposite to the opening story: texts set the number of pages here. Three
        // texts with two pictures fail, while spare pictures pass, and a story with no texts needs
        // no pictures.
        if (images.size() < texts.size()) {
            Problem(kJobs, record, imagesField,
                    std::to_string(images.size()) + " pictures for " + std::to_string(texts.size()) +
                        " pages of " + textsField);
        }
        CheckImages(record, imagesField, images);
    }

    void CheckImages(const std::string& record, const char* field, const std::vector<ImageRef>& images) {
        // Listed pictures are all required, so an empty entry in the middle of a list is reported
        // under its index.
        for (size_t i = 0; i < images.size(); ++i)
            CheckImage(kJobs, record, Indexed(field, i), images[i], true);
    }

    void CheckBalance() {
        // An absent schedule and an empty one get separate messages, as the first lacks the
        // difficulty's entry and the second only its instalments.
        for (const EnumEntry<StageDifficulty>& entry : EnumEntries<StageDifficulty>()) {
            const std::string field = "DifficultyData." + std::string(entry.name);
            const auto found = balance.DifficultyData.find(entry.value);
            if (found == balance.DifficultyData.end()) {
                Problem(kBalance, kBalanceRecord, field, "no tax schedule for this difficulty");
            } else if (found->second.Stage_Tax_GoldList.empty()) {
                Problem(kBalance, kBalanceRecord, field + ".Stage_Tax_GoldList", "no instalments");
            }
        }
        // The longest schedule decides how many periods the shared tables must cover, since the
        // same tables serve all difficulties.
        const size_t periods = PeriodCount();
        CheckPeriodTable("Stage_Turn_List", balance.Stage_Turn_List.size(), periods);
        for (size_t i = 0; i < balance.Stage_Turn_List.size(); ++i) {
            // An entry of 0 would make two running sums equal and leave a period that no spin
            // count falls into; a negative one would make the sums go backwards.
            if (balance.Stage_Turn_List[i] <= 0) {
                Problem(kBalance, kBalanceRecord, Indexed("Stage_Turn_List", i),
                        "a tax period lasts at least one spin");
            }
        }
        CheckWeightTables("Stage_ItemRare_Gacha_Percent", balance.Stage_ItemRare_Gacha_Percent, periods);
        CheckWeightTables("Stage_TreasureRare_Gacha_Percent", balance.Stage_TreasureRare_Gacha_Percent,
                          periods);
        CheckPeriodTable("Tax_Gacha_Rare", balance.Tax_Gacha_Rare.size(), periods);
        // Stops at the shorter of the two lengths. Missing entries were reported by the call
        // above, and entries beyond the longest schedule are not examined.
        for (size_t p = 0; p < std::min(periods, balance.Tax_Gacha_Rare.size()); ++p) {
            // Each box of an offer takes its rarity from this list, so a shorter list leaves a box
            // without one. A longer list is accepted.
            if (balance.Tax_Gacha_Rare[p].size() < ContentCheck::OfferSize) {
                Problem(kBalance, kBalanceRecord, Indexed("Tax_Gacha_Rare", p),
                        std::to_string(balance.Tax_Gacha_Rare[p].size()) + " rarities for an offer of " +
                            std::to_string(ContentCheck::OfferSize));
            }
        }
        // A single random item from a list is drawn by the rarity of the listed items.
        std::set<ItemRare> itemRares;
        // Takes in the rarity of every loaded item, whether or not it can be offered, because a
        // list to draw from may hold items that offers leave out.
        for (const auto& [id, item] : content.Items.ItemDatas) itemRares.insert(item.Rare);
        for (const ItemRare rare : itemRares) {
            if (!FindRareWeight(balance.Random_Rare_Percent, rare)) {
                Problem(kBalance, kBalanceRecord, "Random_Rare_Percent." + std::string(EnumName(rare)),
                        "no weight for a rarity that items have");
            }
        }
        if (balance.NeedExp.empty()) Problem(kBalance, kBalanceRecord, "NeedExp", "no levels");
        for (size_t i = 0; i < balance.NeedExp.size(); ++i) {
            // A zero entry would let a player pass through a level without gaining experience, and
            // a negative one would make the running sum fall.
            if (balance.NeedExp[i] <= 0) {
                Problem(kBalance, kBalanceRecord, Indexed("NeedExp", i), "a level needs a positive amount");
            }
        }
    }

    // The period index runs up to the largest number of instalments minus 1.
    size_t PeriodCount() const {
        // With schedules of 8 and 10 instalments the result is 10. Without any schedule it is 0,
        // so the length checks pass and only the missing schedules are reported.
        size_t periods = 0;
        for (const auto& [difficulty, data] : balance.DifficultyData) {
            periods = std::max(periods, data.Stage_Tax_GoldList.size());
        }
        return periods;
    }

    void CheckPeriodTable(const char* field, size_t entries, size_t periods) {
        // Only too few entries are a problem: 12 entries for 10 periods pass, while 9 are
        // reported.
        if (entries < periods) {
            Problem(kBalance, kBalanceRecord, field,
                    std::to_string(entries) + " entries, but the longest schedule has " +
                        std::to_string(periods) + " tax periods");
        }
    }

    void CheckWeightTables(const char* field, const std::vector<RareWeights>& tables, size_t periods) {
        CheckPeriodTable(field, tables.size(), periods);
        for (size_t p = 0; p < std::min(periods, tables.size()); ++p) {
            float total = 0.0f;
            for (const auto& [rare, weight] : tables[p]) total += weight;
            // Reading refuses negative weights, so a total of 0 means that the table is empty or
            // holds nothing but zeros, and a weighted draw would have nothing to choose.
            if (total <= 0.0f) Problem(kBalance, kBalanceRecord, Indexed(field, p), "no rarity has a weight");
        }
    }

    // The offers draw from pools built per run: every record with GachaFlag whose job limit
    // allows the run's job, by rarity; the token and space identifiers 10000-10002 never.
    void CheckOfferPools() {
        const size_t periods = PeriodCount();
        // The pools depend on the job because of job limits, so a rarity can be well supplied in
        // one job's runs and absent in another's.
        for (const EnumEntry<Job>& job : EnumEntries<Job>()) {
            const std::set<ItemRare> itemPool = ItemRaresOffered(job.value);
            const std::set<ItemRare> treasurePool = TreasureRaresOffered(job.value);
            // Renewed for each job and keyed by file and rarity, so a rarity missing from a pool
            // is reported once per job, not once for each period that draws it.
            std::set<std::pair<const char*, ItemRare>> reported;
            auto need = [&](const char* file, const std::set<ItemRare>& pool, ItemRare rare,
                            const std::string& by) {
                // The pool is tested first, so only missing rarities enter the set. emplace
                // reports false for a pair already there, which drops the repeats; the message
                // therefore names the first table and period found to draw the rarity.
                if (pool.contains(rare) || !reported.emplace(file, rare).second) return;
                Problem(file, "pool " + std::string(job.name) + "/" + std::string(EnumName(rare)), "",
                        std::string("no ") + (file == kItems ? "item" : "treasure") +
                            " of this rarity can be offered in " + std::string(job.name) + " runs, but " +
                            by + " draws one");
            };
            for (size_t p = 0; p < periods; ++p) {
                // The tables may be shorter than the longest schedule. CheckBalance reports that,
                // and here the missing periods are just passed over.
                if (p < balance.Stage_ItemRare_Gacha_Percent.size()) {
                    for (const auto& [rare, weight] : balance.Stage_ItemRare_Gacha_Percent[p]) {
                        // A rarity with weight 0 is never drawn, so its pool may be empty.
                        if (weight > 0.0f)
                            need(kItems, itemPool, rare, Indexed("Stage_ItemRare_Gacha_Percent", p));
                    }
                }
                if (p < balance.Tax_Gacha_Rare.size()) {
                    // These rarities are fixed per box and carry no weight, so each one listed
                    // needs an item in the pool.
                    for (const ItemRare rare : balance.Tax_Gacha_Rare[p]) {
                        need(kItems, itemPool, rare, Indexed("Tax_Gacha_Rare", p));
                    }
                }
                if (p < balance.Stage_TreasureRare_Gacha_Percent.size()) {
                    for (const auto& [rare, weight] : balance.Stage_TreasureRare_Gacha_Percent[p]) {
                        if (weight > 0.0f) {
                            need(kTreasures, treasurePool, rare,
                                 Indexed("Stage_TreasureRare_Gacha_Percent", p));
                        }
                    }
                }
            }
        }
    }

    // A record with an effect says what it does, and its description links only what its effects
    // name: a link to anything else tells the player of a partner that does nothing.
    void CheckDescriptions() {
        for (const auto& [id, item] : content.Items.ItemDatas) {
            const std::string record(EnumName(id));
            // Pairs each text with its field name, so that a bad link is reported under the field
            // it stands in. Pointers avoid copying the texts.
            const std::pair<const char*, const std::string*> texts[] = {
                {"Near_Description", &item.Near_Description},
                {"Destroy_Description", &item.Destroy_Description},
                {"Deathrattle_Description", &item.Deathrattle_Description},
                {"Description", &item.Description},
            };
            // One filled text of the four is enough, so an item whose only text is
            // Deathrattle_Description counts as described.
            const bool described = std::any_of(std::begin(texts), std::end(texts),
                                               [](const auto& text) { return !text.second->empty(); });
            if ((item.SpinEvent || item.DestroyEvent) && !described) {
                Problem(kItems, record, "Description", "the item has an effect but no description");
            }
            // The references of both effects are merged, so a text may link something that only
            // the other event names; Destroy_Description may link an item that SpinEvent uses.
            const EffectReferences named =
                EffectReferences::Of(item.SpinEvent.get(), item.DestroyEvent.get());
            // Links are checked in all four texts, also for items whose effects are fine
            // otherwise, because a text can be authored separately from its effect.
            for (const auto& [field, text] : texts) CheckLinks(kItems, record, field, *text, named);
        }
        for (const auto& [id, treasure] : content.Treasures.TreasureDatas) {
            const std::string record(EnumName(id));
            // Treasures have a single description, so it alone must explain either effect.
            if ((treasure.SpinEvent || treasure.DestroyEvent) && treasure.Description.empty()) {
                Problem(kTreasures, record, "Description", "the treasure has an effect but no description");
            }
            CheckLinks(kTreasures, record, "Description", treasure.Description,
                       EffectReferences::Of(treasure.SpinEvent.get(), treasure.DestroyEvent.get()));
        }
    }

    void CheckLinks(const char* file, const std::string& record, const char* field, const std::string& text,
                    const EffectReferences& named) {
        using Kind = DescriptionPiece::Kind;
        // Only item and treasure pieces are examined; pieces of other kinds pass without a check.
        for (const DescriptionPiece& piece : SplitDescription(text)) {
            if (piece.kind == Kind::Item) {
                const std::optional<Item> item = ParseEnum<Item>(piece.name);
                // An unknown name has to be handled first, as the optional holds no value to look
                // up in that case. Each link thus yields at most one problem.
                if (!item) {
                    Problem(file, record, field,
                            "links \"" + std::string(piece.text) + "\", which names no item");
                } else if (!named.items.contains(*item)) {
                    Problem(file, record, field,
                            "links the item " + std::string(piece.name) + ", which its effects never name");
                }
            } else if (piece.kind == Kind::Treasure) {
                // The same two steps as for items, with the name looked up among treasures and
                // compared with the treasures that the effects name.
                const std::optional<Treasure> treasure = ParseEnum<Treasure>(piece.name);
                if (!treasure) {
                    Problem(file, record, field,
                            "links \"" + std::string(piece.text) + "\", which names no treasure");
                } else if (!named.treasures.contains(*treasure)) {
                    Problem(
                        file, record, field,
                        "links the treasure " + std::string(piece.name) + ", which its effects never name");
                }
            }
        }
    }

    // What some run can own: the jobs' start content, SpaceItem, everything an offer can draw,
    // and whatever the effects of those bring in, and so on. An effect naming an item outside
    // that set waits for something that never comes.
    void CheckObtainable() {
        // The starting set for the search below. These three items count as obtainable from the
        // outset, whatever their GachaFlag says.
        std::set<Item> items{Item::SpaceItem, Item::SpinItem, Item::RemoveItem};
        std::set<Treasure> treasures;
        // The jobs are pooled, so something that a single job starts with counts as obtainable for
        // the whole check.
        for (const auto& [job, record] : content.JobDatas) {
            items.insert(record.StartItems.begin(), record.StartItems.end());
            treasures.insert(record.StartTreasures.begin(), record.StartTreasures.end());
        }
        for (const auto& [id, item] : content.Items.ItemDatas) {
            // Job limits are not consulted: being offered in the runs of one job is enough, since
            // the question is whether some run can own the item.
            if (item.GachaFlag && id != Item::SpaceItem && id != Item::SpinItem && id != Item::RemoveItem)
                items.insert(id);
        }
        for (const auto& [id, treasure] : content.Treasures.TreasureDatas) {
            if (treasure.GachaFlag) treasures.insert(id);
        }
        // Repeats until a pass adds nothing. The sets only grow, so equal sizes before and after
        // mean equal contents, and the loop ends because the records are finite. If an offered
        // treasure makes item A and A's effect makes item B, A enters in the first pass and B in
        // the second, since items are visited before treasures.
        for (size_t before = 0; before != items.size() + treasures.size();) {
            before = items.size() + treasures.size();
            const auto bring = [&](const EffectReferences& named) {
                // Items are added from made, not from items: an effect that merely looks for an
                // item does not bring it into the run. For treasures, being named is enough.
                items.insert(named.made.begin(), named.made.end());
                treasures.insert(named.treasures.begin(), named.treasures.end());
            };
            for (const auto& [id, item] : content.Items.ItemDatas) {
                // Only records already reachable may contribute. Otherwise two unobtainable items
                // that make each other would count as obtainable.
                if (items.contains(id))
                    bring(EffectReferences::Of(item.SpinEvent.get(), item.DestroyEvent.get()));
            }
            for (const auto& [id, treasure] : content.Treasures.TreasureDatas) {
                if (treasures.contains(id))
                    bring(EffectReferences::Of(treasure.SpinEvent.get(), treasure.DestroyEvent.get()));
            }
        }
        // Takes one effect at a time, so that the problem can name the event it comes from, and
        // looks at all items the effect names, made or not.
        const auto check = [&](const char* file, std::string_view record, const char* field,
                               const EffectObject* effect) {
            EffectReferences named;
            named.Add(effect);
            for (const Item item : named.items) {
                if (!items.contains(item)) {
                    Problem(
                        file, std::string(record), field,
                        "names the item " + std::string(EnumName(item)) + ", which no run can ever obtain");
                }
            }
        };
        // Runs after the set has settled and covers all loaded records, including those that no
        // run can obtain themselves.
        for (const auto& [id, item] : content.Items.ItemDatas) {
            check(kItems, EnumName(id), "SpinEvent", item.SpinEvent.get());
            check(kItems, EnumName(id), "DestroyEvent", item.DestroyEvent.get());
        }
        for (const auto& [id, treasure] : content.Treasures.TreasureDatas) {
            check(kTreasures, EnumName(id), "SpinEvent", treasure.SpinEvent.get());
            check(kTreasures, EnumName(id), "DestroyEvent", treasure.DestroyEvent.get());
        }
    }

    static bool Offered(bool gachaFlag, bool jobLimitFlag, const JobLimit& limit, Job job) {
        // The limit counts only when jobLimitFlag is set; without the flag, the job stored in it
        // is ignored.
        return gachaFlag && (!jobLimitFlag || limit.job == job);
    }

    std::set<ItemRare> ItemRaresOffered(Job job) const {
        std::set<ItemRare> rares;
        for (const auto& [id, item] : content.Items.ItemDatas) {
            // These three stay out of the pool even with GachaFlag set, so they cannot hide the
            // lack of an ordinary item of their rarity.
            if (id == Item::SpinItem || id == Item::RemoveItem || id == Item::SpaceItem) continue;
            if (Offered(item.GachaFlag, item.JobLimitFlag, item.JobLimit, job)) rares.insert(item.Rare);
        }
        return rares;
    }

    std::set<ItemRare> TreasureRaresOffered(Job job) const {
        // Treasures use the same rarity type as items, which lets both pools go through the same
        // lambda in CheckOfferPools. No identifier is left out here.
        std::set<ItemRare> rares;
        for (const auto& [id, treasure] : content.Treasures.TreasureDatas) {
            if (Offered(treasure.GachaFlag, treasure.JobLimitFlag, treasure.JobLimit, job))
                rares.insert(treasure.Rare);
        }
        return rares;
    }

    static std::string Indexed(const std::string& field, size_t index) {
        return field + "[" + std::to_string(index) + "]";
    }

    const GameContent& content;
    // A reference, not a copy: the path belongs to the caller of ContentCheck::Run.
    const std::filesystem::path& folder;
    const BalanceData& balance;
    std::vector<ContentError> problems;
};

}  // namespace

std::vector<ContentError> ContentCheck::Run(const GameContent& content, const std::filesystem::path& folder) {
    // The temporary checker lives until the end of this statement, and the returned list owns its
    // strings, so nothing refers back to it.
    return Checker(content, folder).Run();
}

// Effect classes that no record uses: not wrong, but a sign of a forgotten record or class.
std::vector<std::string> ContentCheck::Warnings(const GameContent& content, const EffectRegistry& registry) {
    std::set<std::string, std::less<>> used;
    const auto note = [&](const EffectObject* effect) {
        // Events are optional, so a null effect is passed over.
        if (effect) used.emplace(effect->ClassName());
    };
    for (const auto& [id, item] : content.Items.ItemDatas) {
        note(item.SpinEvent.get());
        note(item.DestroyEvent.get());
    }
    for (const auto& [id, treasure] : content.Treasures.TreasureDatas) {
        note(treasure.SpinEvent.get());
        note(treasure.DestroyEvent.get());
    }
    std::vector<std::string> warnings;
    // The families are listed by hand, so a new EffectFamily value needs an entry here before its
    // classes are looked at. The order also fixes the order of the warnings.
    for (const EffectFamily family : {EffectFamily::ItemSpin, EffectFamily::ItemDestroy,
                                      EffectFamily::TreasureSpin, EffectFamily::TreasureDestroy}) {
        for (const std::string& name : registry.ClassNames(family)) {
            // Use is recorded by class name alone, without the family. A name registered in two
            // families would count as used in both as soon as one record uses it.
            if (!used.contains(name)) {
                warnings.push_back("effect class " + name + " (" + std::string(EffectFamilyText(family)) +
                                   ") is used by no record");
            }
        }
    }
    return warnings;
}
