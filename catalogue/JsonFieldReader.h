#pragma once
// Reads one JSON object of authored content into a record or effect through its field list.
// Every problem becomes a ContentError naming file, record and field; a bad or missing field
// keeps the default, so loading always finishes and reports everything at once.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ContentError.h"
#include "catalogue/JsonValue.h"
#include "catalogue/RecordVisitor.h"

class EffectRegistry;

struct ContentPlace {
    std::string file;
    std::string record;
    std::string fieldPrefix;  // "SpinEvent." for the fields of a nested effect
};

class JsonFieldReader : public RecordVisitor {
public:
    // `object` must be a JSON object and outlive the reader.
    JsonFieldReader(const Json& object, ContentPlace place, const EffectRegistry& registry,
                    std::vector<ContentError>& errors);

    // One error for every key that no visited field claimed: a misspelt field would otherwise be
    // ignored and its default used without a word.
    void ReportUnknownFields();

    // For shapes read by hand: claims the key and returns its value, or nullptr when absent.
    const Json* Take(std::string_view name);
    void Error(std::string_view field, std::string message);
    // A reader of a nested object found at `path` (relative to this reader's fields), reporting
    // into the same error list.
    JsonFieldReader Child(const Json& nested, std::string_view path) const;
    std::string FieldPath(std::string_view field) const { return place.fieldPrefix + std::string(field); }

protected:
    void VisitInt(std::string_view name, int32_t& value) override;
    void VisitFloat(std::string_view name, float& value) override;
    void VisitBool(std::string_view name, bool& value) override;
    void VisitText(std::string_view name, std::string& value) override;
    void VisitIntList(std::string_view name, std::vector<int32_t>& values) override;
    void VisitFloatList(std::string_view name, std::vector<float>& values) override;
    void VisitTextList(std::string_view name, std::vector<std::string>& values) override;
    void VisitRange(std::string_view name, float& min, float& max) override;
    void VisitEnum(std::string_view name, const EnumCodec& codec, int32_t& value) override;
    void VisitEnumList(std::string_view name, const EnumCodec& codec, std::vector<int32_t>& values) override;
    void VisitEnumMap(std::string_view name, const EnumCodec& keys, const EnumCodec* values,
                      std::vector<std::pair<int32_t, int32_t>>& entries) override;
    void VisitObject(std::string_view name, const std::function<void(RecordVisitor&)>& visitFields) override;
    void VisitEffect(std::string_view name, EffectFamily family,
                     std::shared_ptr<const EffectObject>& effect) override;

private:
    template <typename T, typename Convert>
    void ReadList(std::string_view name, std::vector<T>& values, Convert convert);
    // Whether `value` is an object; reports an error under `name` otherwise.
    bool NestedObject(std::string_view name, const Json& value);

    const Json& object;
    ContentPlace place;
    const EffectRegistry& registry;
    std::vector<ContentError>& errors;
    std::set<std::string, std::less<>> claimed;
};
