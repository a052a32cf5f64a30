/*
 * Turns a JSON scenario into a played run and a JSON report. Read checks the whole document and
 * fills a Scenario; the first bad key throws a ScenarioError, which becomes exit code 2. Play then
 * installs the content, quests, random sources, run and profile for the process, sets up the
 * machine, spins and gathers the report, and an exception there becomes exit code 1. Guards put
 * the earlier process state back on either way out. The reading helpers pass the key path along,
 * so that messages can name the exact spot.
 */
#include "tools/ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "catalogue/BalanceJson.h"
#include "catalogue/BalanceManager.h"
#include "catalogue/ContentLoader.h"
#include "catalogue/ItemManager.h"
#include "catalogue/JsonFieldReader.h"
#include "economy/ItemRemoval.h"
#include "economy/TaxDesk.h"
#include "effects/GameEffects.h"
#include "engine/core/DateTimeText.h"
#include "headless/HeadlessRun.h"
#include "online/AdProviders.h"
#include "online/AnalysticManager.h"
#include "progression/PlayerDataJson.h"
#include "progression/ProfileStore.h"
#include "progression/QuestManager.h"
#include "progression/RunResults.h"
#include "rulecore/EffectRegistry.h"
#include "rulecore/ScopedRandomSources.h"
#include "run/RecordJson.h"
#include "run/StageGameDataJson.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"

namespace {

// ---- Reading the scenario ----------------------------------------------------------------

// Thrown while reading; what() is shown as it is and always starts with the offending key.
struct ScenarioError {
    // The struct does not derive from std::exception. Run catches it by its own type around Read,
    // which is where the helpers that call Fail are used.
    std::string message;
};

// Being noreturn lets value-returning readers such as ReadPolicy end with a call to it and no
// return statement.
[[noreturn]] void Fail(const std::string& key, const std::string& what) {
    throw ScenarioError{key + ": " + what};
}

// Hands back the reference it was given, so the check can stand inside a larger expression. The
// document must outlive the result.
const Json& Object(const Json& value, const std::string& key) {
    if (!value.is_object()) Fail(key, "expected an object, found " + JsonValue::Describe(value));
    return value;
}

const Json& Array(const Json& value, const std::string& key) {
    if (!value.is_array()) Fail(key, "expected a list, found " + JsonValue::Describe(value));
    return value;
}

// With key "grid[0]" and a member z the message reads "grid[0].z: unknown key". At the top level
// key is empty and the name stands alone, without a leading dot.
void OnlyKeys(const Json& object, const std::string& key, std::initializer_list<std::string_view> known) {
    for (const auto& [name, value] : object.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            Fail(key.empty() ? name : key + "." + name, "unknown key");
        }
    }
}

// Takes JSON integers only, so 3.0 is refused like a text. The bounds are 64-bit so that a caller
// can pass one more than a 32-bit count without overflow. The callers' bounds all fit 32 bits,
// which is what keeps the final cast exact.
int32_t Int(const Json& value, const std::string& key, int64_t min, int64_t max) {
    if (!value.is_number_integer()) Fail(key, "expected a whole number, found " + JsonValue::Describe(value));
    const auto number = value.get<int64_t>();
    if (number < min || number > max) {
        Fail(key, std::to_string(number) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    }
    return static_cast<int32_t>(number);
}

std::string Text(const Json& value, const std::string& key) {
    if (!value.is_string()) Fail(key, "expected a text, found " + JsonValue::Describe(value));
    return value.get<std::string>();
}

// Names are matched by ParseEnum. An enum may also have placeholder names such as Null, which
// parse like the others, so callers that cannot use them test for them afterwards.
template <typename E>
E Name(const Json& value, const std::string& key) {
    const std::string name = Text(value, key);
    const std::optional<E> parsed = ParseEnum<E>(name);
    if (!parsed) Fail(key, "unknown " + std::string(EnumTypeName<E>()) + " name \"" + name + "\"");
    return *parsed;
}

// One entry of grid, offgrid or owned. The position stays at -1 for the two lists that have none;
// only grid entries get a real one.
struct ItemEntry {
    Item item = Item::Null;
    int32_t x = -1;
    int32_t y = -1;
    int32_t TurnIndex = 0;
    int32_t Stack = 0;
    int32_t EternalPlusGold = 0;
};

struct TreasureEntry {
    Treasure treasure = Treasure::Null;
    int32_t Turn = 0;
    int32_t Stack = 0;
};

// Held as 64-bit values to match the parameters of Int, although they are the limits of the 32-bit
// counters.
constexpr int64_t kCounterMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kCounterMin = std::numeric_limits<int32_t>::min();
// Upper limit for the number of spins and also for the redraws of one offer.
constexpr int32_t kMaxSpins = 100000;
// The number of frames Play waits for an advertisement's reward after a retry before it gives up
// on the run.
constexpr int32_t kRewardFrames = 1000;

// Reads one item entry. With positioned set, x and y are required; without it they count as
// unknown keys, so a position given in offgrid or owned is an error and is not dropped unnoticed.
ItemEntry ReadItem(const Json& json, const std::string& key, bool positioned) {
    Object(json, key);
    if (positioned) {
        OnlyKeys(json, key, {"item", "x", "y", "TurnIndex", "Stack", "EternalPlusGold"});
    } else {
        OnlyKeys(json, key, {"item", "TurnIndex", "Stack", "EternalPlusGold"});
    }
    ItemEntry entry;
    if (!json.contains("item")) Fail(key + ".item", "missing");
    entry.item = Name<Item>(json["item"], key + ".item");
    // These three names parse but cannot stand in the list of owned items. The add_items list is
    // less strict: it refuses only Null.
    if (entry.item == Item::Null || entry.item == Item::SpinItem || entry.item == Item::RemoveItem) {
        Fail(key + ".item", "\"" + std::string(EnumName(entry.item)) + "\" is not an item that can be owned");
    }
    if (positioned) {
        if (!json.contains("x")) Fail(key + ".x", "missing");
        if (!json.contains("y")) Fail(key + ".y", "missing");
        // Coordinates are 0-based, so the largest one allowed is the machine's size less one.
        entry.x = Int(json["x"], key + ".x", 0, SlotMachine::Machine_X_Size - 1);
        entry.y = Int(json["y"], key + ".y", 0, SlotMachine::Machine_Y_Size - 1);
    }
    if (json.contains("TurnIndex")) {
        entry.TurnIndex = Int(json["TurnIndex"], key + ".TurnIndex", 0, StageItemData::kMaxTurnIndex);
    }
    if (json.contains("Stack")) entry.Stack = Int(json["Stack"], key + ".Stack", kCounterMin, kCounterMax);
    if (json.contains("EternalPlusGold")) {
        entry.EternalPlusGold =
            Int(json["EternalPlusGold"], key + ".EternalPlusGold", kCounterMin, kCounterMax);
    }
    return entry;
}

// An absent key means an empty list. Entries are named by index, so a fault in the third grid
// entry is reported under "grid[2]".
std::vector<ItemEntry> ReadItems(const Json& scenario, const std::string& key, bool positioned) {
    std::vector<ItemEntry> entries;
    if (!scenario.contains(key)) return entries;
    const Json& list = Array(scenario[key], key);
    for (size_t i = 0; i < list.size(); ++i) {
        entries.push_back(ReadItem(list[i], key + "[" + std::to_string(i) + "]", positioned));
    }
    return entries;
}

std::vector<TreasureEntry> ReadTreasures(const Json& scenario) {
    std::vector<TreasureEntry> entries;
    const std::string key = "owned_treasures";
    if (!scenario.contains(key)) return entries;
    const Json& list = Array(scenario[key], key);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = key + "[" + std::to_string(i) + "]";
        Object(list[i], at);
        OnlyKeys(list[i], at, {"treasure", "Turn", "Stack"});
        if (!list[i].contains("treasure")) Fail(at + ".treasure", "missing");
        TreasureEntry entry;
        entry.treasure = Name<Treasure>(list[i]["treasure"], at + ".treasure");
        if (entry.treasure == Treasure::Null) Fail(at + ".treasure", "\"Null\" is not a treasure");
        // Looks only at the entries accepted so far, so the later of two equal treasures is the
        // one reported.
        for (const TreasureEntry& earlier : entries) {
            if (earlier.treasure == entry.treasure) Fail(at + ".treasure", "a run owns a treasure only once");
        }
        if (list[i].contains("Turn"))
            entry.Turn = Int(list[i]["Turn"], at + ".Turn", 0, StageTreasureData::kMaxTurn);
        if (list[i].contains("Stack"))
            entry.Stack = Int(list[i]["Stack"], at + ".Stack", kCounterMin, kCounterMax);
        entries.push_back(entry);
    }
    return entries;
}

// Compares each entry with those before it. If entries 0 and 2 both stand at (1, 1), the message
// is "grid[2]: position (1, 1) is taken by grid[0]".
void CheckPositions(const std::vector<ItemEntry>& grid) {
    for (size_t i = 0; i < grid.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (grid[i].x == grid[j].x && grid[i].y == grid[j].y) {
                Fail("grid[" + std::to_string(i) + "]", "position (" + std::to_string(grid[i].x) + ", " +
                                                            std::to_string(grid[i].y) +
                                                            ") is taken by grid[" + std::to_string(j) + "]");
            }
        }
    }
}

// Returns quietly for an empty list. Otherwise the first error is shown and the rest are counted:
// three errors give the first one followed by "(and 2 more)".
void FailOnContentErrors(const std::vector<ContentError>& errors, const std::string& key) {
    if (errors.empty()) return;
    std::string message = errors.front().ToString();
    if (errors.size() > 1) message += " (and " + std::to_string(errors.size() - 1) + " more)";
    Fail(key, message);
}

// Replaces fields of item and treasure records, effect objects included, as the content files
// write them.
template <typename Id, typename Records>
void ApplyRecordChanges(const Json& scenario, const std::string& key, Records& records) {
    if (!scenario.contains(key)) return;
    const Json& changes = Object(scenario[key], key);
    for (const auto& [name, fields] : changes.items()) {
        const std::string at = key + "." + name;
        // Null is a valid enum name but stands for no record, so it is refused together with
        // unknown names.
        const std::optional<Id> id = ParseEnum<Id>(name);
        if (!id || *id == Id::Null) Fail(at, "unknown " + std::string(EnumTypeName<Id>()) + " name");
        Object(fields, at);
        // The record is looked up by the name used as the key; replacing the identifier inside it
        // would make the two disagree.
        if (fields.contains("Item") || fields.contains("treasure"))
            Fail(at, "the identifier cannot be replaced");
        // A reference into the loaded content, so VisitFields writes the new values straight into
        // the record that will be played.
        auto& record = records[*id];
        std::vector<ContentError> errors;
        JsonFieldReader reader(fields, {"", at, ""}, GameEffects(), errors);
        record.VisitFields(reader);
        // Comes after VisitFields, once the record has asked the reader for its fields. The
        // collected errors of both steps are then raised together under this record's key.
        reader.ReportUnknownFields();
        FailOnContentErrors(errors, at);
    }
}

// Used for the content and again for the quests, so both come from the same folder. The folder is
// tested here so that a wrong path is reported under the key "content".
std::filesystem::path ContentFolder(const Json& scenario) {
    std::filesystem::path folder = ContentLoader::DefaultFolder();
    if (scenario.contains("content")) folder = Text(scenario["content"], "content");
    if (!std::filesystem::is_directory(folder)) Fail("content", "no content folder at " + folder.string());
    return folder;
}

std::shared_ptr<GameContent> LoadContent(const Json& scenario) {
    const std::filesystem::path folder = ContentFolder(scenario);
    ContentLoadResult loaded = ContentLoader::Load(folder, GameEffects());
    // Has to come before loaded.content is dereferenced, and it keeps the changes below from being
    // applied to content that did not load properly.
    FailOnContentErrors(loaded.errors, "content");
    GameContent& content = *loaded.content;
    ApplyRecordChanges<Item>(scenario, "items", content.Items.ItemDatas);
    ApplyRecordChanges<Treasure>(scenario, "treasures", content.Treasures.TreasureDatas);
    // The balance is one record and not a table of named ones, so it is read directly, with the
    // same collecting of errors as for items and treasures.
    if (scenario.contains("balance")) {
        std::vector<ContentError> errors;
        JsonFieldReader reader(Object(scenario["balance"], "balance"), {"", "balance", ""}, GameEffects(),
                               errors);
        BalanceJson::Read(reader, content.Balance.BalanceData);
        reader.ReportUnknownFields();
        FailOnContentErrors(errors, "balance");
    }
    // The pointer is a member of loaded and not a local variable itself, so without std::move the
    // return would copy it.
    return std::move(loaded.content);
}

// The quest catalogue of the content folder with the scenario's changes to its records.
std::shared_ptr<QuestManager> LoadQuests(const Json& scenario) {
    // One list serves the whole function. It is empty whenever the next step begins, because
    // FailOnContentErrors throws as soon as it holds something.
    std::vector<ContentError> errors;
    auto catalogue = std::make_shared<QuestManager>(QuestManager::Load(ContentFolder(scenario), errors));
    FailOnContentErrors(errors, "content");
    if (!scenario.contains("quests")) return catalogue;
    const Json& changes = Object(scenario["quests"], "quests");
    for (const auto& [name, fields] : changes.items()) {
        const std::string at = "quests." + name;
        const std::optional<Quest> quest = ParseEnum<Quest>(name);
        // Quest::End parses as a name but is no quest of its own, so it is refused like an unknown
        // one.
        if (!quest || *quest == Quest::End)
            Fail(at, "unknown " + std::string(EnumTypeName<Quest>()) + " name");
        Object(fields, at);
        if (fields.contains("Quest")) Fail(at, "the identifier cannot be replaced");
        QuestData& record = catalogue->QuestDatas[*quest];
        // Writing the fields out and parsing them again converts the scenario's Json into the
        // nlohmann::json that ApplyFields takes.
        QuestManager::ApplyFields(record, nlohmann::json::parse(fields.dump()), "", at, errors);
        // The two range checks run only when the fields themselves were read without error, so a
        // field of the wrong type is reported as such and not as a bad range. The target is asked
        // for only if the record has an event object.
        if (errors.empty() && record.PlusEXP < 0) Fail(at + ".PlusEXP", "must not be negative");
        if (errors.empty() && record.QuestEventBase && record.Target() <= 0)
            Fail(at + ".QuestEventBase.Count", "a target must be above 0");
        FailOnContentErrors(errors, at);
    }
    return catalogue;
}

// A saved record given in its JSON form under `key`: every member must be one of the record's
// (ignoring case), absent members keep a fresh record's values.
template <typename Record>
Record ReadRecord(const Json& scenario, const std::string& key, std::string_view what) {
    Record record;
    if (!scenario.contains(key)) return record;
    const Json& fields = Object(scenario[key], key);
    for (const auto& [name, value] : fields.items()) {
        // A misspelt member is stopped here: "run.GameMony" ends with "run.GameMony: not a member
        // of the run state". The values are checked by FromJson afterwards.
        if (!RecordJson::NamesMember(record, name))
            Fail(key + "." + name, "not a member of " + std::string(what));
    }
    std::string error;
    if (!FromJson(nlohmann::json::parse(fields.dump()), record, error)) Fail(key, error);
    return record;
}

// The job and difficulty keys are applied after the run record, so they win over NowJob and
// NowStageDifficulty given inside it.
StageGameData ReadRun(const Json& scenario) {
    StageGameData run = ReadRecord<StageGameData>(scenario, "run", "the run state");
    if (scenario.contains("job")) run.NowJob = Name<Job>(scenario["job"], "job");
    if (scenario.contains("difficulty")) {
        run.NowStageDifficulty = Name<StageDifficulty>(scenario["difficulty"], "difficulty");
    }
    return run;
}

std::vector<float> ReadDraws(const Json& scenario) {
    std::vector<float> draws;
    if (!scenario.contains("draws")) return draws;
    const Json& list = Array(scenario["draws"], "draws");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "draws[" + std::to_string(i) + "]";
        if (!list[i].is_number()) Fail(at, "expected a number, found " + JsonValue::Describe(list[i]));
        const double value = list[i].get<double>();
        // Written as a negated range so that a value that is not a number fails too. Both ends, 0
        // and 1, are allowed.
        if (!(value >= 0.0 && value <= 1.0)) Fail(at, "a draw lies in 0..1");
        draws.push_back(static_cast<float>(value));
    }
    return draws;
}

// Creates a new instance for each entry, so two equal entries become two separate owned copies.
std::shared_ptr<StageItemData> MakeOwned(const ItemEntry& entry) {
    auto data = std::make_shared<StageItemData>(entry.item);
    data->TurnIndex = entry.TurnIndex;
    data->Stack = entry.Stack;
    data->EternalPlusGold = entry.EternalPlusGold;
    return data;
}

// ---- Reporting ---------------------------------------------------------------------------

Json SlotEntry(const Slot& slot) {
    // An empty slot is reported as null, which keeps its place in the column.
    if (!slot.StageItem) return nullptr;
    const StageItemData& item = *slot.StageItem;
    return Json{{"item", EnumName(item.item)},
                {"TurnIndex", item.TurnIndex},
                {"Stack", item.Stack},
                {"EternalPlusGold", item.EternalPlusGold},
                {"Multiple", JsonValue::FromFloat(item.Multiple)},
                {"PlusGold", item.PlusGold}};
}

// The grid and the slots' gold as they stand at the end of the collection.
struct GridSnapshot {
    // Both lists are indexed by x first and then y, so grid[2][0] is the top-level entry 2 and its
    // slot 0, and slotGold[2][0] is the gold of that same slot.
    Json grid = Json::array();
    Json slotGold = Json::array();
};

GridSnapshot Snapshot(const SlotMachine& machine) {
    GridSnapshot snapshot;
    for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
        Json column = Json::array();
        Json golds = Json::array();
        for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
            const Slot* slot = machine.GetSlot(x, y);
            // A position without a slot is reported as null with 0 gold, so both lists have the
            // full size of the machine whatever GetSlot returns.
            column.push_back(slot ? SlotEntry(*slot) : Json(nullptr));
            golds.push_back(slot ? slot->Gold : 0);
        }
        snapshot.grid.push_back(std::move(column));
        snapshot.slotGold.push_back(std::move(golds));
    }
    return snapshot;
}

// Adds where a gold or item entry came from: the treasure if one is named, else the slot's
// position. It works for both entry types because each has the members treasure, x and y.
template <typename Entry>
Json Source(Json entry, const Entry& from) {
    if (from.treasure != Treasure::Null) {
        entry["treasure"] = EnumName(from.treasure);
    } else {
        entry["x"] = from.x;
        entry["y"] = from.y;
    }
    return entry;
}

Json GoldList(const std::vector<UpGoldClass>& golds) {
    Json list = Json::array();
    for (const UpGoldClass& gold : golds) list.push_back(Source(Json{{"gold", gold.Gold}}, gold));
    return list;
}

Json ItemList(const std::vector<UpItemClass>& items) {
    Json list = Json::array();
    for (const UpItemClass& item : items) list.push_back(Source(Json{{"item", EnumName(item.item)}}, item));
    return list;
}

// Stopped leaves the switch and shares the final return, so a value without a case of its own
// would also read "stopped".
std::string_view OutcomeName(HeadlessRunPopups::TaxOutcome outcome) {
    using Outcome = HeadlessRunPopups::TaxOutcome;
    switch (outcome) {
        case Outcome::Paid:
            return "paid";
        case Outcome::Clear:
            return "clear";
        case Outcome::Over:
            return "over";
        case Outcome::SkipTreasure:
            return "skip-treasure";
        case Outcome::Retry:
            return "retry";
        case Outcome::Stopped:
            break;
    }
    return "stopped";
}

std::string_view KindName(HeadlessRunPopups::Kind kind) {
    using Kind = HeadlessRunPopups::Kind;
    switch (kind) {
        case Kind::IntroScene:
            return "IntroScene";
        case Kind::StartStory:
            return "StartStory";
        case Kind::TaxGreeting:
            return "TaxGreeting";
        case Kind::PayTax:
            return "PayTax";
        case Kind::SelectItem:
            return "SelectItem";
        case Kind::SelectTreasure:
            return "SelectTreasure";
        case Kind::NoAds:
            return "NoAds";
        case Kind::EndStory:
            return "EndStory";
    }
    return "?";
}

// What one popup showed, into `report`: an item offer its items and their rarities, a due
// instalment whether it is the last one, how much the schedule asks, and how much was asked
// (less the tax-reducing stacks) and how the policy answered, a treasure offer its treasures.
void DescribePopup(const HeadlessRunPopups::Opened& opened, StageGameManager& game, Json& report) {
    // The keys are set in the given report, so when one spin opens two popups of the same kind,
    // the later one's values replace the earlier ones. Kinds without a branch here add nothing.
    if (opened.kind == HeadlessRunPopups::Kind::SelectItem) {
        Json offer = Json::array();
        Json rarities = Json::array();
        for (const Item item : opened.items) {
            offer.push_back(EnumName(item));
            rarities.push_back(EnumName(ItemManager::Instance().GetItemData(item).Rare));
        }
        report["offer"] = std::move(offer);
        report["offer_rare"] = std::move(rarities);
    } else if (opened.kind == HeadlessRunPopups::Kind::PayTax) {
        report["last"] = opened.last;
        report["tax_gold"] = game.GetTaxGold();
        // Without an answer there is no tax entry; the report then holds only whether the
        // instalment is the last one and what the schedule asks.
        if (opened.outcome) {
            report["tax"] = Json{{"amount", opened.amount}, {"outcome", OutcomeName(*opened.outcome)}};
        }
    } else if (opened.kind == HeadlessRunPopups::Kind::SelectTreasure) {
        Json treasures = Json::array();
        for (const Treasure treasure : opened.treasures) treasures.push_back(EnumName(treasure));
        report["treasure_offer"] = std::move(treasures);
    }
}

// ---- Playing -----------------------------------------------------------------------------

// Things done between spins, right before spin `beforeSpin` (1-based; spins + 1: after the last).
struct Acquisition {
    int32_t beforeSpin = 1;
    Treasure treasure = Treasure::Null;
};
struct Addition {
    int32_t beforeSpin = 1;
    Item item = Item::Null;
};
struct Removal {
    int32_t beforeSpin = 1;
    // The order of the names matters when tokens run short, because RemoveMarked works through
    // them from the front.
    std::vector<Item> items;  // one name per marked copy
};

// Reads `[{"before_spin": N, <what>: ...}]`, `what` read by `readWhat(value, key)`.
template <typename Entry, typename ReadWhat>
std::vector<Entry> ReadBetweenSpins(const Json& json, const std::string& key, std::string_view what,
                                    int32_t spins, ReadWhat readWhat) {
    // Entry can be any type with a beforeSpin member; the rest of it is filled by readWhat, which
    // also does the checks that depend on the kind of entry.
    std::vector<Entry> entries;
    if (!json.contains(key)) return entries;
    const Json& list = Array(json[key], key);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = key + "[" + std::to_string(i) + "]";
        Object(list[i], at);
        OnlyKeys(list[i], at, {"before_spin", what});
        if (!list[i].contains("before_spin")) Fail(at + ".before_spin", "missing");
        if (!list[i].contains(std::string(what))) Fail(at + "." + std::string(what), "missing");
        Entry entry;
        // The upper limit is one more than the number of spins, widened first so the sum cannot
        // overflow. With 3 spins, 4 means after the last spin and 5 is refused.
        entry.beforeSpin = Int(list[i]["before_spin"], at + ".before_spin", 1, int64_t{spins} + 1);
        readWhat(entry, list[i][std::string(what)], at + "." + std::string(what));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The checked form of the document. The member values are what absent keys mean: seed 1, one spin,
// offers skipped, and a stop when the tax falls due. Play moves the run and the profile out of it,
// so a Scenario can be played only once.
struct Scenario {
    uint32_t seed = 1;
    std::vector<float> draws;
    std::shared_ptr<GameContent> content;
    StageGameData run;
    PlayerData profile;
    std::vector<ItemEntry> grid;
    std::vector<ItemEntry> offgrid;
    std::vector<ItemEntry> owned;
    std::vector<TreasureEntry> treasures;
    int32_t spins = 1;
    HeadlessRunPopups::OfferPolicy offer = HeadlessRunPopups::OfferPolicy::Skip;
    HeadlessRunPopups::TaxPolicy tax = HeadlessRunPopups::TaxPolicy::Stop;
    HeadlessRunPopups::TreasurePolicy treasureOffer = HeadlessRunPopups::TreasurePolicy::Skip;
    bool start = false;
    AdsProvider ads = AdsProvider::None;
    // The offer's redraws ({"redraw": K, "then": ...}); 0 answers by `offer` alone.
    int32_t offerRedraws = 0;
    std::vector<Acquisition> acquire;
    std::vector<Addition> addItems;
    std::vector<Removal> remove;
    std::shared_ptr<QuestManager> quests;
    std::optional<engine::LocalDateTime> now;  // the clock of the quest rules; none: not read
    bool quit = false;                         // give the run up after the spins
};

// One of two policy names; the first is the default.
template <typename Policy>
Policy ReadPolicy(const Json& json, const std::string& key, std::string_view first, Policy firstValue,
                  std::string_view second, Policy secondValue) {
    // An absent key gives the first policy, so the order of the arguments at the call decides the
    // default.
    if (!json.contains(key)) return firstValue;
    const std::string name = Text(json[key], key);
    if (name == first) return firstValue;
    if (name == second) return secondValue;
    Fail(key,
         "\"" + name + "\" is neither \"" + std::string(first) + "\" nor \"" + std::string(second) + "\"");
}

Scenario Read(const Json& json) {
    Object(json, "scenario");
    // Checked before any value is read, so a misspelt key is reported even when something else in
    // the document is wrong too.
    OnlyKeys(json, "", {"seed",      "draws",
                        "content",   "items",
                        "treasures", "balance",
                        "job",       "difficulty",
                        "run",       "profile",
                        "grid",      "offgrid",
                        "owned",     "owned_treasures",
                        "spins",     "offer",
                        "tax",       "treasure_offer",
                        "start",     "ads",
                        "acquire",   "add_items",
                        "remove",    "quests",
                        "now",       "end"});
    Scenario scenario;
    if (json.contains("seed")) {
        // The limit is that of a signed 32-bit number, so the value returned by Int is never
        // negative and the cast keeps it.
        scenario.seed =
            static_cast<uint32_t>(Int(json["seed"], "seed", 0, std::numeric_limits<int32_t>::max()));
    }
    scenario.draws = ReadDraws(json);
    scenario.grid = ReadItems(json, "grid", true);
    CheckPositions(scenario.grid);
    scenario.offgrid = ReadItems(json, "offgrid", false);
    scenario.owned = ReadItems(json, "owned", false);
    scenario.treasures = ReadTreasures(json);
    // Read before the acquire, add_items and remove lists, because their before_spin limits are
    // derived from it.
    if (json.contains("spins")) scenario.spins = Int(json["spins"], "spins", 0, kMaxSpins);
    using Popups = HeadlessRunPopups;
    if (json.contains("offer") && json["offer"].is_object()) {
        // {"redraw": K, "then": "skip" | "take-first"}
        const Json& offer = json["offer"];
        OnlyKeys(offer, "offer", {"redraw", "then"});
        if (!offer.contains("redraw")) Fail("offer.redraw", "missing");
        // A value of 0 is allowed and amounts to the plain policy, since Play uses the redrawing
        // chooser only for values above 0.
        scenario.offerRedraws = Int(offer["redraw"], "offer.redraw", 0, kMaxSpins);
        scenario.offer = ReadPolicy(offer, "then", "skip", Popups::OfferPolicy::Skip, "take-first",
                                    Popups::OfferPolicy::TakeFirst);
    } else if (json.contains("offer")) {
        const std::string offer = Text(json["offer"], "offer");
        if (offer == "skip") {
            scenario.offer = Popups::OfferPolicy::Skip;
        } else if (offer == "take-first") {
            scenario.offer = Popups::OfferPolicy::TakeFirst;
        } else if (offer == "redraw-take-first") {
            // The redraw button itself: a token, or else the advertisement for one.
            scenario.offer = Popups::OfferPolicy::RedrawTakeFirst;
        } else {
            Fail("offer", "\"" + offer + "\" is not \"skip\", \"take-first\" or \"redraw-take-first\"");
        }
    }
    scenario.acquire =
        ReadBetweenSpins<Acquisition>(json, "acquire", "treasure", scenario.spins,
                                      [](Acquisition& entry, const Json& value, const std::string& at) {
                                          entry.treasure = Name<Treasure>(value, at);
                                          if (entry.treasure == Treasure::Null)
                                              Fail(at, "\"Null\" is not a treasure");
                                      });
    scenario.addItems =
        ReadBetweenSpins<Addition>(json, "add_items", "item", scenario.spins,
                                   [](Addition& entry, const Json& value, const std::string& at) {
                                       entry.item = Name<Item>(value, at);
                                       if (entry.item == Item::Null) Fail(at, "\"Null\" is not an item");
                                   });
    scenario.remove = ReadBetweenSpins<Removal>(
        json, "remove", "items", scenario.spins,
        [](Removal& entry, const Json& value, const std::string& at) {
            // The names only have to parse. Whether a copy can really be marked depends on the run
            // at that moment and is decided in RemoveMarked.
            const Json& names = Array(value, at);
            for (size_t i = 0; i < names.size(); ++i)
                entry.items.push_back(Name<Item>(names[i], at + "[" + std::to_string(i) + "]"));
        });
    scenario.tax = ReadPolicy(json, "tax", "stop", Popups::TaxPolicy::Stop, "pay", Popups::TaxPolicy::Pay);
    scenario.treasureOffer = ReadPolicy(json, "treasure_offer", "skip", Popups::TreasurePolicy::Skip,
                                        "take-first", Popups::TreasurePolicy::TakeFirst);
    // "house" ads are always watched to their end: the rewards they pay can be tried headlessly.
    scenario.ads = ReadPolicy(json, "ads", "none", AdsProvider::None, "house", AdsProvider::House);
    scenario.run = ReadRun(json);
    scenario.profile = ReadRecord<PlayerData>(json, "profile", "the profile");
    if (json.contains("start")) {
        if (!json["start"].is_boolean())
            Fail("start", "expected true or false, found " + JsonValue::Describe(json["start"]));
        scenario.start = json["start"].get<bool>();
    }
    // A run with SpinCount below 1 counts as new, so items or treasures of its own contradict
    // start. With run.SpinCount set to 5 the same lists are accepted, as the state of a resumed
    // run.
    if (scenario.start && scenario.run.SpinCount < 1 &&
        (!scenario.grid.empty() || !scenario.offgrid.empty() || !scenario.owned.empty() ||
         !scenario.treasures.empty())) {
        Fail("start",
             "a new run begins with its job's start content only: leave out grid, offgrid, owned and "
             "owned_treasures, or resume a run by giving run.SpinCount");
    }
    if (json.contains("now")) {
        const std::string text = Text(json["now"], "now");
        scenario.now = engine::FromIsoText(text);
        if (!scenario.now) Fail("now", "\"" + text + "\" is not an ISO 8601 local date and time");
    }
    if (json.contains("end")) {
        const std::string end = Text(json["end"], "end");
        if (end != "quit") Fail("end", "\"" + end + "\" is not \"quit\"");
        scenario.quit = true;
    }
    // Loading from disk comes after the document's own keys are checked, so a fault in one of
    // those is reported without reading the content folder.
    scenario.content = LoadContent(json);
    scenario.quests = LoadQuests(json);
    return scenario;
}

// The offer answered as `{"redraw": K, "then": ...}` asks: each offer is redrawn while a spin token
// is held, up to K times, then taken (its first box) or skipped; treasure offers as the policy.
class RedrawingChooser final : public IOfferChooser {
public:
    RedrawingChooser(int32_t redraws, HeadlessRunPopups::OfferPolicy then,
                     HeadlessRunPopups::TreasurePolicy treasures)
        : redraws_(redraws), then_(then), treasures_(treasures) {}

    // With 2 redraws and tokens to spare, the first two calls answer Redraw and bring left_ from 2
    // to 0, and the third takes or skips. The call after that finds redrawing_ false and starts
    // again from 2. Running out of tokens ends the redraws early. The token count is only looked
    // at here, not changed.
    ItemAnswer ChooseItem(const std::vector<Item>& offer) override {
        // A call that does not follow one of our redraws is a new offer.
        if (!redrawing_) left_ = redraws_;
        redrawing_ = left_ > 0 && StageGameManager::AccessGameData().Spin_Item > 0;
        if (redrawing_) {
            --left_;
            return {ItemAnswer::Kind::Redraw};
        }
        // An empty offer has no first box, so it is skipped even under the take-first policy.
        if (then_ == HeadlessRunPopups::OfferPolicy::TakeFirst && !offer.empty())
            return {ItemAnswer::Kind::Take, 0};
        return {ItemAnswer::Kind::Skip};
    }
    std::optional<size_t> ChooseTreasure(const std::vector<Treasure>& offer) override {
        // The answer is an index into the offer; no value means that nothing is taken.
        if (treasures_ == HeadlessRunPopups::TreasurePolicy::TakeFirst && !offer.empty()) return 0;
        return std::nullopt;
    }

private:
    int32_t redraws_;
    HeadlessRunPopups::OfferPolicy then_;
    HeadlessRunPopups::TreasurePolicy treasures_;
    int32_t left_ = 0;
    // True while the last answer was a redraw, which marks the next call as the same offer drawn
    // again.
    bool redrawing_ = false;
};

// The removal list pressed as a player would: each name marks one more copy on the first box of
// that item that has unmarked copies left, unless the item cannot be marked or no token is left
// for it; then the remove button.
void RemoveMarked(StageGameManager& game, const std::vector<Item>& names) {
    const StageGameData& run = StageGameManager::AccessGameData();
    // One box of the list: the first instance found stands for all copies that look the same, and
    // marked never exceeds count.
    struct Box {
        std::shared_ptr<StageItemData> item;
        int32_t count = 0;
        int32_t marked = 0;
    };
    std::vector<Box> boxes;
    for (const std::shared_ptr<StageItemData>& owned : run.HaveItems) {
        // GetSameFlag decides which copies share a box, so copies of one item may be spread over
        // several boxes. The boxes keep the order in which their first copies were acquired.
        const auto same = std::find_if(boxes.begin(), boxes.end(),
                                       [&](const Box& box) { return box.item->GetSameFlag(*owned, run); });
        if (same != boxes.end()) {
            ++same->count;
        } else {
            boxes.push_back({owned, 1, 0});
        }
    }
    // A working count, so that marking stops at the number of tokens held. The run's own
    // Remove_Item is not changed by the marking.
    int32_t tokensLeft = run.Remove_Item;
    for (const Item name : names) {
        const auto box = std::find_if(boxes.begin(), boxes.end(), [name](const Box& b) {
            return b.item->item == name && b.marked < b.count;
        });
        // A name that cannot be marked is passed over without an error. With 2 tokens and three
        // markable names the third is ignored, and a name listed three times for a box of two
        // copies marks only two.
        if (box == boxes.end() || !ItemRemoval::CanMark(name) || tokensLeft <= 0) continue;
        ++box->marked;
        --tokensLeft;
    }
    std::vector<ItemRemoval::Marked> marks;
    for (const Box& box : boxes) {
        // The marks share ownership of their items, so an instance stays alive while the button's
        // handler takes it out of the run.
        if (box.marked > 0) marks.push_back({box.item, box.marked});
    }
    ItemRemoval::RemoveBtn(game, marks);
}

// What the scenario does right before spin `spin` (1-based): acquisitions, additions, removals.
void BetweenSpins(const Scenario& scenario, int32_t spin, StageGameManager& game) {
    // Within one gap the order is fixed, whatever the order in the document: treasures, then
    // items, then removals. An item added before spin 3 can therefore also be removed before spin
    // 3.
    for (const Acquisition& entry : scenario.acquire) {
        if (entry.beforeSpin == spin) game.AddTresaure(entry.treasure, true);
    }
    for (const Addition& entry : scenario.addItems) {
        if (entry.beforeSpin == spin) game.AddItem(entry.item, nullptr, true);
    }
    for (const Removal& entry : scenario.remove) {
        if (entry.beforeSpin == spin) RemoveMarked(game, entry.items);
    }
}

// Every owned treasure as the collection left it, in acquisition order; Gold is what it paid there.
Json TreasureReport(const std::vector<UpGoldClass>& golds) {
    Json treasures = Json::array();
    for (const std::shared_ptr<StageTreasureData>& owned : StageGameManager::AccessGameData().HaveTreasures) {
        // Sums all entries of the treasure, so payments of 10 and 5 are shown as 15 and a treasure
        // that paid nothing as 0. Matching by kind is enough because a run owns each treasure only
        // once.
        int64_t paid = 0;
        for (const UpGoldClass& gold : golds) {
            if (gold.treasure == owned->treasure) paid += gold.Gold;
        }
        treasures.push_back(Json{{"treasure", EnumName(owned->treasure)},
                                 {"Turn", owned->Turn},
                                 {"Stack", owned->Stack},
                                 {"Gold", paid}});
    }
    return treasures;
}

// Puts the process-wide content, run state and random sources back however the play ends.
class ProcessStateGuard {
public:
    // Takes the run and the profile out of the process by moving them, so the caller has to assign
    // new ones before using either. Setting an empty writer hands back the old one for later. The
    // content is replaced last, once everything before it has been kept.
    explicit ProcessStateGuard(std::shared_ptr<const GameContent> content)
        : previousContent_(GameContent::Installed()),
          previousRun_(std::move(StageGameManager::AccessGameData())),
          previousProfile_(std::move(StageGameManager::AccessPlayerData())),
          previousWriter_(ProfileStore::SetWriter({})) {
        GameContent::Install(std::move(content));
    }
    // Runs on a normal return and when an exception passes through, so a spin that does not finish
    // leaves no scenario state behind.
    ~ProcessStateGuard() {
        StageGameManager::AccessGameData() = std::move(previousRun_);
        StageGameManager::AccessPlayerData() = std::move(previousProfile_);
        ProfileStore::SetWriter(std::move(previousWriter_));
        GameContent::Install(previousContent_);
    }
    // A copy would put the same state back a second time, so copying is ruled out.
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

private:
    std::shared_ptr<const GameContent> previousContent_;
    StageGameData previousRun_;
    PlayerData previousProfile_;
    ProfileStore::Writer previousWriter_;  // a scenario never writes a save
};

// The quest catalogue of a scenario, installed while it plays.
class QuestCatalogueGuard {
public:
    // The previous catalogue is remembered in the initialiser list, before the body installs the
    // new one.
    explicit QuestCatalogueGuard(std::shared_ptr<const QuestManager> catalogue)
        : previous_(QuestManager::Installed()) {
        QuestManager::Install(std::move(catalogue));
    }
    ~QuestCatalogueGuard() { QuestManager::Install(previous_); }
    QuestCatalogueGuard(const QuestCatalogueGuard&) = delete;
    QuestCatalogueGuard& operator=(const QuestCatalogueGuard&) = delete;

private:
    std::shared_ptr<const QuestManager> previous_;
};

Json ResultsJson(const RunResultsReport& report) {
    Json lines = Json::array();
    for (const ExperienceLine& line : report.lines) {
        lines.push_back(Json{{"act", EnumName(line.act)}, {"count", line.count}, {"exp", line.exp}});
    }
    Json quests = Json::array();
    for (const QuestProgress& progress : report.quests) {
        // Progress and payment come as separate lists, so each quest is looked up among the paid
        // ones to give it a yes or no of its own.
        const std::vector<Quest>& paid = report.questPayment.paid;
        quests.push_back(Json{{"quest", EnumName(progress.quest)},
                              {"before", progress.before},
                              {"after", progress.after},
                              {"paid", std::find(paid.begin(), paid.end(), progress.quest) != paid.end()}});
    }
    return Json{{"story", report.clear ? "clear" : "fail"},
                {"lines", std::move(lines)},
                {"quests", std::move(quests)},
                {"quest_exp", report.questPayment.PlusEXP},
                {"bonus", report.bonus ? Json(EnumName(*report.bonus)) : Json(nullptr)},
                {"total", report.total},
                {"level_before", report.levelBefore},
                {"level_after", report.levelAfter}};
}

Json Play(Scenario& scenario) {
    // The guards are declared first and so destroyed last: the run, the advertisements and the
    // event recorder below are gone before the earlier content and run state return.
    ProcessStateGuard guard(scenario.content);
    QuestCatalogueGuard questGuard(scenario.quests);
    auto random = ScopedRandomSources::Scripted(scenario.draws, {}, scenario.seed);

    // Refers to the process-wide run itself, so the assignment below and the items added through
    // data reach the state that the game code works on.
    StageGameData& data = StageGameManager::AccessGameData();
    data = std::move(scenario.run);
    StageGameManager::AccessPlayerData() = std::move(scenario.profile);
    // The three item lists differ only here. Grid items are owned and fixed to a position, offgrid
    // items are owned but named in no placement, and owned items go into the scattered list.
    FixedPlacement first;
    for (const ItemEntry& entry : scenario.grid) {
        auto item = MakeOwned(entry);
        // The same pointer goes to the run and to the placement, so the slot shows the very
        // instance the run owns and not a copy of it.
        data.AddHaveItem(item);
        first.fixed.push_back({std::move(item), entry.x, entry.y});
    }
    for (const ItemEntry& entry : scenario.offgrid) data.AddHaveItem(MakeOwned(entry));
    for (const ItemEntry& entry : scenario.owned) {
        auto item = MakeOwned(entry);
        data.AddHaveItem(item);
        first.scattered.push_back(std::move(item));
    }
    for (const TreasureEntry& entry : scenario.treasures) {
        auto treasure = std::make_shared<StageTreasureData>(entry.treasure);
        treasure->Turn = entry.Turn;
        treasure->Stack = entry.Stack;
        data.AddHaveTreasure(std::move(treasure));
    }

    // The analytics events the play sends, in order.
    Json events = Json::array();
    const AnalysticManager::ScopedService recordEvents(
        [&events](std::string_view event, std::string_view name, std::string_view value) {
            Json entry{{"event", event}};
            // An event without a parameter is recorded by its name alone; param and value appear
            // together or not at all.
            if (!name.empty()) {
                entry["param"] = name;
                entry["value"] = value;
            }
            events.push_back(std::move(entry));
        });
    // Declared before the advertisement manager, which is given its address, so the screen is
    // still there when the manager is destroyed.
    WatchedHouseAdScreen adScreen;
    AdsSettings adsSettings;
    adsSettings.Provider = scenario.ads;
    const std::unique_ptr<AdsManager> ads = CreateAdsManager(adsSettings, &adScreen);
    ads->Start();
    ads->Initial();

    HeadlessRun run;
    // As in the game, an earned reward is handed over in a frame's update.
    run.Loop().OnUpdate([&ads](const engine::FrameTime&) { ads->Update(); });
    HeadlessSlotViews& views = run.Views();
    // The policies are set before the run starts, because the opening can already bring up popups
    // that need an answer.
    views.popups.SetPolicy(scenario.offer);
    views.popups.SetTaxPolicy(scenario.tax);
    views.popups.SetTreasurePolicy(scenario.treasureOffer);
    views.effects.SetRecording(false);
    RedrawingChooser redrawing(scenario.offerRedraws, scenario.offer, scenario.treasureOffer);
    // Only a redraw count above 0 needs the chooser; otherwise the offer policy set above answers
    // by itself.
    if (scenario.offerRedraws > 0) views.popups.SetChooser(&redrawing);
    GridSnapshot atCollection;
    Json treasuresAtCollection = Json::array();
    // Called as the items are handed over in a spin. The grid and the treasures are copied at that
    // moment because the run goes on afterwards, and a later look would show a different state.
    // The gold list may still be empty, in which case every treasure is shown with 0.
    views.items.SetOnPresent([&] {
        atCollection = Snapshot(run.Machine());
        treasuresAtCollection = TreasureReport(views.gold.lists().empty() ? std::vector<UpGoldClass>{}
                                                                          : views.gold.lists().back());
    });
    run.Game().BuildDrawPools();
    run.Machine().Initial();
    Json start;
    if (scenario.start) {
        // The game scene opening: a new run with the job's start content, or the saved one resumed.
        run.Game().Start();
        start = Json{{"opened", Json::array()}};
        // No spin has been played yet, so everything opened so far belongs to the start. Later
        // reports begin from the count taken before their spin and do not repeat these.
        for (const HeadlessRunPopups::Opened& opened : views.popups.opened()) {
            start["opened"].push_back(KindName(opened.kind));
            DescribePopup(opened, run.Game(), start);
        }
    }
    // With only the owned list given, no placement is set and the machine places the items itself.
    // An offgrid list needs one even when the grid is empty, as that is what keeps its items off
    // the slots. The placement is set once, for the next spin.
    if (!scenario.offgrid.empty() || !scenario.grid.empty()) run.Machine().SetNextPlacement(std::move(first));

    Json spins = Json::array();
    bool ended = false;  // cleared or lost
    for (int32_t spin = 0; spin < scenario.spins; ++spin) {
        // Taken before the things done between spins, so a popup they open is reported with this
        // spin. The credited gold is noted after them, so gold they bring is not counted as this
        // spin's.
        const size_t openedBefore = views.popups.opened().size();
        BetweenSpins(scenario, spin + 1, run.Game());
        const int64_t creditedBefore = views.gold.credited();
        if (!run.Spin()) throw std::runtime_error("spin " + std::to_string(spin + 1) + " did not finish");
        // The snapshots are moved out, as the collection of the next spin assigns new ones. The
        // last gold and item lists are the ones handed over in this spin.
        Json report{{"grid", std::move(atCollection.grid)},
                    {"slot_gold", std::move(atCollection.slotGold)},
                    {"gold", GoldList(views.gold.lists().back())},
                    {"items", ItemList(views.items.lists().back())},
                    {"credited", views.gold.credited() - creditedBefore},
                    {"turn", run.Game().GetTurn()},
                    {"spins_to_tax", run.Game().GetLastTaxTurn()},
                    {"treasures", std::move(treasuresAtCollection)},
                    {"offer_size", 0}};
        // The spin opens the item offer or the tax ("opened" names that one); a paid instalment
        // goes on to the treasure offer and then the item offer.
        using Outcome = HeadlessRunPopups::TaxOutcome;
        // Stays empty when the spin brought no instalment, which is different from Stopped, an
        // instalment that nobody answered.
        std::optional<Outcome> outcome;
        for (size_t i = openedBefore; i < views.popups.opened().size(); ++i) {
            const HeadlessRunPopups::Opened& opened = views.popups.opened()[i];
            if (!report.contains("opened")) report["opened"] = KindName(opened.kind);
            DescribePopup(opened, run.Game(), report);
            if (opened.kind == HeadlessRunPopups::Kind::SelectItem)
                report["offer_size"] = opened.items.size();
            if (opened.kind == HeadlessRunPopups::Kind::PayTax)
                outcome = opened.outcome.value_or(Outcome::Stopped);
        }
        spins.push_back(std::move(report));
        // A skip treasure plays its destroy effect before the run goes on.
        for (int32_t frame = 0; views.popups.Busy() && frame < HeadlessRun::kMaxFramesPerSpin; ++frame) {
            run.Loop().RunFrames(1);
        }
        // Popups still busy after the frame limit would never let the next spin begin properly, so
        // the play ends with an exception and exit code 1.
        if (views.popups.Busy())
            throw std::runtime_error("spin " + std::to_string(spin + 1) + ": the tax did not end");
        // Only these two outcomes count as an ending with results; a stopped tax ends the spins
        // without them.
        if (outcome == Outcome::Clear || outcome == Outcome::Over) ended = true;
        if (outcome == Outcome::Retry) {
            // The retry comes with the advertisement's reward, a frame or more later, if at all.
            for (int32_t frame = 0; views.popups.Desk()->Step() == TaxStep::Due && frame < kRewardFrames;
                 ++frame) {
                run.Loop().RunFrames(1);
            }
            // Still due after the waiting frames means that no reward arrived, so the remaining
            // spins are given up. Otherwise the retry went through and the loop carries on.
            if (views.popups.Desk()->Step() == TaxStep::Due) break;
        } else if (outcome && *outcome != Outcome::Paid && *outcome != Outcome::SkipTreasure) {
            // Reached for a cleared, lost or stopped run; a paid instalment and a skip treasure go
            // on to the next spin.
            break;
        }
    }
    // Things asked for after the last spin, when the scenario played all of them.
    if (static_cast<int32_t>(spins.size()) == scenario.spins)
        BetweenSpins(scenario, scenario.spins + 1, run.Game());
    // Giving the run up from the options: the failure ending of a lost run.
    if (scenario.quit && !ended) {
        // Opened only if the run has not ended by itself, so a run gets one ending at most.
        views.popups.OpenEndStory(false);
        ended = true;
    }
    // The run as it ended: the results reset it.
    Json runJson = Json::parse(ToJson(StageGameManager::AccessGameData()).dump());
    // Remains null and is left out of the report for a run that is still going on.
    Json results;
    if (ended) {
        PlayerData& profile = StageGameManager::AccessPlayerData();
        results = ResultsJson(RunResults::PlayHeadless(StageGameManager::AccessGameData(), profile,
                                                       BalanceManager::Instance().BalanceData));
        // The results lead back to the intro, which draws the day's quests when they are due.
        if (scenario.now)
            results["quests_drawn"] = profile.PlayerQuestData.GetNewQuest(profile, *scenario.now);
    }
    // Written after the results and the quest draw, so it shows the profile with their changes,
    // while the run above was written before them.
    Json profileJson = Json::parse(ToJson(StageGameManager::AccessPlayerData()).dump());
    Json output{{"spins", std::move(spins)},
                {"run", std::move(runJson)},
                {"profile", std::move(profileJson)},
                {"events", std::move(events)}};
    // The start and results keys exist only when the scenario asked for a start or the run ended,
    // so a reader has to test for them.
    if (scenario.start) output["start"] = std::move(start);
    if (ended) output["results"] = std::move(results);
    return output;
}

}  // namespace

// Separates text that is not JSON at all from a scenario with wrong keys. Both give exit code 2,
// but only the first carries the parser's message.
ScenarioResult ScenarioRunner::RunText(std::string_view scenarioText) {
    Json json;
    try {
        json = Json::parse(scenarioText);
    } catch (const Json::parse_error& error) {
        return {2, nullptr, std::string("scenario: malformed JSON: ") + error.what()};
    }
    return Run(json);
}

ScenarioResult ScenarioRunner::Run(const Json& json) {
    Scenario scenario;
    // Reading and playing have a try block each, because the kind of failure decides the exit
    // code: a fault in the document is 2, a play that breaks off is 1. In both cases the output
    // stays null and the message is in error.
    try {
        scenario = Read(json);
    } catch (const ScenarioError& error) {
        return {2, nullptr, error.message};
    }
    try {
        return {0, Play(scenario), {}};
    } catch (const std::exception& error) {
        return {1, nullptr, std::string("scenario: ") + error.what()};
    }
}
