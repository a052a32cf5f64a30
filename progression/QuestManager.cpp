/*
 * Loads the quest catalogue from JSON, checks it and gives out the installed one. Load parses the
 * file, has ApplyFields fill each record, with ReadRule building its progress rule, and then looks
 * for quests without a record. Problems are gathered in the errors list and faulty records may
 * stay in the result, so a caller must look at that list before Install. Install swaps one
 * process-wide pointer, which Instance and Installed read; CheckDescriptions is a separate pass
 * over a loaded catalogue.
 */
#include "progression/QuestManager.h"

#include <fstream>
#include <limits>

namespace {

std::shared_ptr<const QuestManager>& InstalledCatalogue() {
    static std::shared_ptr<const QuestManager> installed;
    return installed;
}

void AddError(std::vector<ContentError>& errors, const std::string& file, const std::string& record,
              const std::string& field, const std::string& message) {
    errors.push_back(ContentError{file, record, field, message});
}

// Writes out only on success, so a refused value leaves the field as it was. A number written as
// 3.0 is refused too, since the parser stores it as floating point.
bool ReadInt32(const nlohmann::json& value, int32_t& out) {
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(number);
    return true;
}

// A progress rule from its authored object; nullptr (and errors) when it cannot be read.
std::shared_ptr<QuestEventBase> ReadRule(const nlohmann::json& json, const std::string& file,
                                         const std::string& record, std::vector<ContentError>& errors) {
    const std::string field = "QuestEventBase";
    if (!json.is_object()) {
        AddError(errors, file, record, field, "expected an object with a \"class\"");
        return nullptr;
    }
    const auto className = json.find("class");
    if (className == json.end() || !className->is_string()) {
        AddError(errors, file, record, field + ".class", "missing quest rule class");
        return nullptr;
    }
    const std::string name = className->get<std::string>();
    std::shared_ptr<QuestEventBase> rule;
    // Points into the rule's own list and stays null for a spin rule, so Items on such a rule is
    // reported as an unknown field.
    std::vector<Item>* items = nullptr;
    if (name == "QuestEvent_Spin") {
        rule = std::make_shared<QuestEvent_Spin>();
    } else if (name == "QuestEvent_Destroy_Item") {
        auto destroy = std::make_shared<QuestEvent_Destroy_Item>();
        items = &destroy->Items;
        rule = destroy;
    } else if (name == "QuestEvent_Add_Item") {
        auto add = std::make_shared<QuestEvent_Add_Item>();
        items = &add->Items;
        rule = add;
    } else {
        AddError(errors, file, record, field + ".class", "unknown quest rule class \"" + name + "\"");
        return nullptr;
    }
    // The list may already hold problems of earlier records; comparing sizes shows whether this
    // rule added its own.
    const size_t errorsBefore = errors.size();
    for (const auto& [key, value] : json.items()) {
        if (key == "class") continue;
        if (key == "Count") {
            // A Count left out stays 0, which Load then reports as a target not above 0.
            if (!ReadInt32(value, rule->Count)) {
                AddError(errors, file, record, field + ".Count", "expected a 32-bit integer");
            }
        } else if (key == "Items" && items != nullptr) {
            if (!value.is_array()) {
                AddError(errors, file, record, field + ".Items", "expected a list of Item names");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string place = field + ".Items[" + std::to_string(i) + "]";
                const std::optional<Item> item =
                    value[i].is_string() ? ParseEnum<Item>(value[i].get<std::string>()) : std::nullopt;
                if (!item) {
                    AddError(errors, file, record, place,
                             "unknown Item name " + (value[i].is_string()
                                                         ? "\"" + value[i].get<std::string>() + "\""
                                                         : value[i].dump()));
                } else {
                    items->push_back(*item);
                }
            }
        } else {
            AddError(errors, file, record, field + "." + key, "unknown field of " + name);
        }
    }
    // A rule with a bad field is dropped whole; with part of its items missing it would count too
    // little.
    if (errors.size() != errorsBefore) return nullptr;
    return rule;
}

}  // namespace

const QuestData& QuestManager::GetQuestData(Quest _quest) const {
    // Static, so the returned reference outlives the call. Its null rule and target of 0 are how
    // callers notice an unknown quest.
    static const QuestData empty;
    const auto found = QuestDatas.find(_quest);
    return found == QuestDatas.end() ? empty : found->second;
}

void QuestManager::ApplyFields(QuestData& record, const nlohmann::json& json, const std::string& file,
                               const std::string& recordName, std::vector<ContentError>& errors) {
    if (!json.is_object()) {
        AddError(errors, file, recordName, "", "expected an object");
        return;
    }
    // Fields absent from the object keep what the record already held, so an object can also be
    // applied over a filled record.
    for (const auto& [key, value] : json.items()) {
        if (key == "Quest") {
            continue;  // the identifier is read by whoever found the record
        } else if (key == "Name" || key == "Description") {
            if (!value.is_string()) {
                AddError(errors, file, recordName, key, "expected a text");
                continue;
            }
            (key == "Name" ? record.Name : record.Description) = value.get<std::string>();
        } else if (key == "PlusEXP") {
            if (!ReadInt32(value, record.PlusEXP))
                AddError(errors, file, recordName, key, "expected a 32-bit integer");
        } else if (key == "QuestEventBase") {
            std::shared_ptr<QuestEventBase> rule = ReadRule(value, file, recordName, errors);
            // An unreadable rule leaves the earlier one in place; ReadRule has already reported
            // why.
            if (rule) record.QuestEventBase = std::move(rule);
        } else {
            AddError(errors, file, recordName, key, "unknown field of QuestData");
        }
    }
}

QuestManager QuestManager::Load(const std::filesystem::path& folder, std::vector<ContentError>& errors) {
    QuestManager catalogue;
    const std::string file = QuestsFile;
    std::ifstream in(folder / QuestsFile, std::ios::binary);
    if (!in) {
        AddError(errors, file, "", "", "cannot open the file");
        return catalogue;
    }
    // The last argument turns exceptions off: a syntax error gives a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        AddError(errors, file, "", "", "not valid JSON");
        return catalogue;
    }
    const auto quests = root.is_object() ? root.find("quests") : root.end();
    if (!root.is_object() || quests == root.end() || !quests->is_array()) {
        AddError(errors, file, "", "quests", "expected {\"quests\": [...]}");
        return catalogue;
    }
    for (size_t i = 0; i < quests->size(); ++i) {
        const nlohmann::json& entry = (*quests)[i];
        const std::string position = "[" + std::to_string(i) + "]";
        // An entry that is no object gets end() here and is reported like one without a Quest
        // name.
        const auto id = entry.is_object() ? entry.find("Quest") : entry.end();
        const std::optional<Quest> quest =
            (id != entry.end() && id->is_string()) ? ParseEnum<Quest>(id->get<std::string>()) : std::nullopt;
        // End bounds the loops over quest values and is no quest itself, so it is refused even
        // when the name parses.
        if (!quest || *quest == Quest::End) {
            AddError(errors, file, position, "Quest", "missing or unknown Quest name");
            continue;
        }
        const std::string recordName(EnumName(*quest));
        // The first record for a quest wins; a repeat is reported and skipped.
        if (catalogue.QuestDatas.contains(*quest)) {
            AddError(errors, file, recordName, "Quest", "authored twice");
            continue;
        }
        QuestData record;
        record.Quest = *quest;
        ApplyFields(record, entry, file, recordName, errors);
        if (!record.QuestEventBase) {
            // A rule that is present but unreadable was reported by ReadRule, so only its absence
            // is added here.
            if (!entry.contains("QuestEventBase"))
                AddError(errors, file, recordName, "QuestEventBase", "missing");
        } else if (record.Target() <= 0) {
            AddError(errors, file, recordName, "QuestEventBase.Count", "a target must be above 0");
        }
        if (record.PlusEXP < 0) AddError(errors, file, recordName, "PlusEXP", "must not be negative");
        // Stored even when a field was bad, so the check below does not also report the quest as
        // missing.
        catalogue.QuestDatas.emplace(*quest, std::move(record));
    }
    // The draw picks among every quest value, so each one must be authored.
    for (int32_t value = 0; value < ToInt(Quest::End); ++value) {
        const Quest quest = static_cast<Quest>(value);
        if (!catalogue.QuestDatas.contains(quest)) {
            AddError(errors, file, std::string(EnumName(quest)), "", "no record for this quest");
        }
    }
    return catalogue;
}

std::vector<ContentError> QuestManager::CheckDescriptions(const QuestManager& catalogue) {
    std::vector<ContentError> problems;
    for (const auto& [quest, record] : catalogue.QuestDatas) {
        // The description builder's pieces: cut at every bracket, a piece naming an item or a
        // treasure by its first "_"-separated part.
        const std::string& text = record.Description;
        // Brackets are not paired, so text outside them is tested as well. "Kill [Item_Slime] now"
        // gives "Kill ", "Item_Slime" and " now"; the middle piece is looked up as the item Slime.
        size_t start = 0;
        // start equals the length when the text is empty or ends in a bracket; the piece is then
        // empty, matches no kind and ends the loop.
        while (start <= text.size()) {
            const size_t end = text.find_first_of("[]", start);
            const std::string piece =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const size_t underscore = piece.find('_');
            const std::string name =
                underscore == std::string::npos ? std::string() : piece.substr(underscore + 1);
            // The order decides: Rare exempts a piece from the check, and one containing both Item
            // and Treasure counts as an item.
            const bool rare = piece.find("Rare") != std::string::npos;
            const bool item = !rare && piece != "Gold" && piece.find("Item") != std::string::npos;
            const bool treasure = !rare && !item && piece.find("Treasure") != std::string::npos;
            if ((item && !ParseEnum<Item>(name)) || (treasure && !ParseEnum<Treasure>(name))) {
                problems.push_back(
                    ContentError{QuestsFile, std::string(EnumName(quest)), "Description",
                                 "\"" + piece + "\" names no " + (item ? "item" : "treasure")});
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return problems;
}

const QuestManager& QuestManager::Instance() {
    static const QuestManager empty;
    // Until a catalogue is installed, callers get the empty one, whose lookups answer with the
    // empty record.
    const auto& installed = InstalledCatalogue();
    return installed ? *installed : empty;
}

// References from Instance or GetQuestData die with the old catalogue unless someone still shares
// its pointer, so they must not be kept across this call. Passing null brings the empty catalogue
// back.
void QuestManager::Install(std::shared_ptr<const QuestManager> catalogue) {
    InstalledCatalogue() = std::move(catalogue);
}

// Returns the slot itself, so a caller must copy the pointer to keep this catalogue past the next
// Install.
const std::shared_ptr<const QuestManager>& QuestManager::Installed() {
    return InstalledCatalogue();
}
