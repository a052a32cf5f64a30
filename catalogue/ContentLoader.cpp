/*
 * Reads the four JSON files in turn, each in its own block, so a file that cannot be opened or
 * parsed costs only its own part of the content. FileLoader parses a file and wraps its root in a
 * JsonFieldReader; ReadRecords takes the record list from that reader and gives each element a
 * reader of its own. Problems from every step land in the single error vector of the result.
 * Unknown fields of a root are reported last, once the expected ones have been taken.
 */
#include "catalogue/ContentLoader.h"
#include "reeldebt/BuildPaths.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "catalogue/BalanceJson.h"
#include "catalogue/JsonFieldReader.h"

#ifndef REELDEBT_DEFAULT_CONTENT_DIR
// A relative path, so without a folder from the build the content is looked up from the working
// directory.
#define REELDEBT_DEFAULT_CONTENT_DIR "content"
#endif

namespace {

// Holds references only: the folder, the registry and the error vector must outlive the loader.
class FileLoader {
public:
    FileLoader(const std::filesystem::path& folder, const EffectRegistry& registry,
               std::vector<ContentError>& errors)
        : folder(folder), registry(registry), errors(errors) {}

    // The parsed file, or nothing after reporting why it cannot be read.
    std::optional<Json> Parse(const char* fileName) {
        // Binary mode hands the bytes to the parser without newline translation.
        std::ifstream stream(folder / fileName, std::ios::binary);
        if (!stream) {
            Error(fileName, "", "", "cannot open " + (folder / fileName).string());
            return std::nullopt;
        }
        std::ostringstream text;
        text << stream.rdbuf();
        try {
            // The parser throws on malformed text, an empty file included; the handler below turns
            // that into an ordinary error, so the other files still load.
            Json parsed = Json::parse(text.str());
            if (parsed.is_object()) return parsed;
            Error(fileName, "", "", "expected an object at the top, found " + JsonValue::Describe(parsed));
        } catch (const Json::exception& error) {
            Error(fileName, "", "", std::string("malformed JSON: ") + WithoutExceptionTag(error.what()));
        }
        return std::nullopt;
    }

    // `record` stays empty for files that hold lists, and ToString then leaves it out. The balance
    // file is one single record and passes a name.
    JsonFieldReader RootReader(const Json& root, const char* fileName, std::string record = {}) {
        return JsonFieldReader(root, {fileName, std::move(record), ""}, registry, errors);
    }

    // Reads every element of the list `listName` of `root` as a record whose identifier is the
    // field `keyField` of type Id, into `records`.
    template <typename Id, typename Record>
    void ReadRecords(JsonFieldReader& root, const char* fileName, const char* listName, const char* keyField,
                     std::map<Id, Record>& records) {
        const Json* list = root.Take(listName);
        if (!list) {
            root.Error(listName, "missing: the file lists its records here");
            return;
        }
        if (!list->is_array()) {
            root.Error(listName, "expected a list of records, found " + JsonValue::Describe(*list));
            return;
        }
        // A bad element is reported and skipped, and the loop goes on with the next one.
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& element = (*list)[i];
            // Counts from zero: the second element of "items" is called "items[1]".
            const std::string position = std::string(listName) + "[" + std::to_string(i) + "]";
            if (!element.is_object()) {
                Error(fileName, position, "",
                      "expected a record object, found " + JsonValue::Describe(element));
                continue;
            }
            ReadRecord(element, fileName, RecordName(element, keyField, position), keyField, records);
        }
    }

private:
    template <typename Id, typename Record>
    void ReadRecord(const Json& element, const char* fileName, const std::string& recordName,
                    const char* keyField, std::map<Id, Record>& records) {
        JsonFieldReader fields(element, {fileName, recordName, ""}, registry, errors);
        Record record;
        // All fields are read before the identifier is judged, so a record with a bad identifier
        // still gets its other problems reported.
        record.VisitFields(fields);
        fields.ReportUnknownFields();

        // Looked up in the JSON itself, because the filled record cannot tell a missing identifier
        // from a default value.
        const auto key = element.find(keyField);
        if (key == element.end()) {
            fields.Error(keyField, "missing: every record names the identifier it describes");
            return;
        }
        const Id id = IdOf(record);
        // An identifier that did not parse leaves no usable value in `id`; returning here keeps
        // the record from being filed under a wrong key.
        if (!key->is_string() || !ParseEnum<Id>(key->get<std::string>())) return;  // already reported
        // "Null" can parse as an enum name and so get past the test above; it needs its own
        // refusal.
        if (EnumName(id) == "Null") {
            fields.Error(keyField,
                         "Null names no " + std::string(EnumTypeName<Id>()) + " and takes no record");
            return;
        }
        // emplace keeps the first record and drops the later one. `id` was copied out beforehand,
        // so the message can still use it after the move.
        if (!records.emplace(id, std::move(record)).second) {
            fields.Error(keyField, "a second record for " + std::string(EnumName(id)));
        }
    }

    // Uses the identifier as written, even if it names nothing known: a misspelt "Slim" is
    // reported under "Slim". A missing, empty or non-text identifier falls back to the list
    // position.
    static std::string RecordName(const Json& element, const char* keyField, const std::string& position) {
        const auto key = element.find(keyField);
        if (key != element.end() && key->is_string() && !key->get<std::string>().empty()) {
            return key->get<std::string>();
        }
        return position;
    }

    // The identifier member has a different name in each record type, so overloads pick it; a
    // further record type read through ReadRecords needs one too.
    static Item IdOf(const ItemData& record) { return record.Item; }
    static Treasure IdOf(const TreasureData& record) { return record.treasure; }
    static Job IdOf(const JobData& record) { return record.job; }

    // nlohmann prefixes its messages with "[json.exception.parse_error.101] "; authors need only the rest.
    static std::string WithoutExceptionTag(const std::string& what) {
        // The offset of 2 steps over the bracket and the space. Text without the prefix or its end
        // is kept whole.
        const size_t tagEnd = what.find("] ");
        return what.starts_with("[json.exception") && tagEnd != std::string::npos ? what.substr(tagEnd + 2)
                                                                                  : what;
    }

    // For problems found where no field reader exists yet: an unreadable file or a list element
    // that is not an object.
    void Error(const char* fileName, std::string record, std::string field, std::string message) {
        errors.push_back(ContentError{fileName, std::move(record), std::move(field), std::move(message)});
    }

    const std::filesystem::path& folder;
    const EffectRegistry& registry;
    std::vector<ContentError>& errors;
};

// An absent field is accepted here without an error. Entries stand alone: a bad one is reported
// under a path such as "ItemKindImages.Foo" and the rest are still stored.
void ReadKindImages(JsonFieldReader& root, std::map<ItemKind, ImageRef>& images) {
    const Json* value = root.Take("ItemKindImages");
    if (!value) return;
    if (!value->is_object()) {
        root.Error("ItemKindImages",
                   "expected an object keyed by ItemKind names, found " + JsonValue::Describe(*value));
        return;
    }
    for (const auto& [name, image] : value->items()) {
        const std::string path = "ItemKindImages." + name;
        int32_t kind = 0;
        std::string problem = JsonValue::ParseEnumName(name, EnumCodecOf<ItemKind>(), kind);
        ImageRef read;
        // The image is read only if the kind name was good, so an entry yields at most one
        // problem.
        if (problem.empty()) problem = JsonValue::ToText(image, read.text);
        if (!problem.empty()) {
            root.Error(path, std::move(problem));
            continue;
        }
        images[static_cast<ItemKind>(kind)] = std::move(read);
    }
}

}  // namespace

ContentLoadResult ContentLoader::Load(const std::filesystem::path& folder, const EffectRegistry& registry) {
    ContentLoadResult result;
    result.content = std::make_shared<GameContent>();
    GameContent& content = *result.content;
    FileLoader files(folder, registry, result.errors);

    // Declaring the root in the condition keeps the JSON alive for the whole block, as long as the
    // reader built on it is in use.
    if (const std::optional<Json> root = files.Parse(ItemsFile)) {
        JsonFieldReader fields = files.RootReader(*root, ItemsFile);
        ReadKindImages(fields, content.Items.ItemKindImages);
        files.ReadRecords(fields, ItemsFile, "items", "Item", content.Items.ItemDatas);
        fields.ReportUnknownFields();
    }
    if (const std::optional<Json> root = files.Parse(TreasuresFile)) {
        JsonFieldReader fields = files.RootReader(*root, TreasuresFile);
        files.ReadRecords(fields, TreasuresFile, "treasures", "treasure", content.Treasures.TreasureDatas);
        fields.ReportUnknownFields();
    }
    if (const std::optional<Json> root = files.Parse(JobsFile)) {
        JsonFieldReader fields = files.RootReader(*root, JobsFile);
        files.ReadRecords(fields, JobsFile, "jobs", "job", content.JobDatas);
        fields.ReportUnknownFields();
    }
    if (const std::optional<Json> root = files.Parse(BalanceFile)) {
        JsonFieldReader fields = files.RootReader(*root, BalanceFile, "BalanceData");
        BalanceJson::Read(fields, content.Balance.BalanceData);
        fields.ReportUnknownFields();
    }
    return result;
}

std::filesystem::path ContentLoader::DefaultFolder() {
    const char* fromEnvironment = std::getenv("REELDEBT_CONTENT");
    // An unset and an empty variable both lead to the default. The folder is not checked here; if
    // it does not exist, Load reports four files it cannot open.
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return REELDEBT_DEFAULT_CONTENT_DIR;
}
