/*
 * Fills a record from a JSON object by answering each field visit with a lookup of that key. Take
 * records the key as claimed, a conversion either stores the value or yields a message, and
 * ReportUnknownFields later compares the object's keys with the claimed ones. Nested objects,
 * ranges and effects get a child reader with its own claimed set and a longer field prefix, but
 * the same error list. Lists, maps and ranges are read into temporaries and stored only when they
 * are wholly good.
 */
#include "catalogue/JsonFieldReader.h"

#include "catalogue/RecordText.h"
#include "rulecore/EffectRegistry.h"

JsonFieldReader::JsonFieldReader(const Json& object, ContentPlace place, const EffectRegistry& registry,
                                 std::vector<ContentError>& errors)
    : object(object), place(std::move(place)), registry(registry), errors(errors) {}

// The prefix grows with each level: a child at "SpinEvent" has the prefix "SpinEvent.", and its
// own child at "range" has "SpinEvent.range.", so errors carry the full path.
JsonFieldReader JsonFieldReader::Child(const Json& nested, std::string_view path) const {
    return JsonFieldReader(nested, {place.file, place.record, FieldPath(path) + "."}, registry, errors);
}

// Call this after all fields have been visited, since a key not yet taken counts as unknown.
void JsonFieldReader::ReportUnknownFields() {
    for (const auto& [key, value] : object.items()) {
        if (!claimed.contains(key)) Error(key, "unknown field");
    }
}

const Json* JsonFieldReader::Take(std::string_view name) {
    // Claimed even when the key is absent. The pointer returned below refers into the JSON object,
    // so it lives only as long as that does.
    claimed.emplace(name);
    const auto found = object.find(std::string(name));
    return found != object.end() ? &*found : nullptr;
}

void JsonFieldReader::Error(std::string_view field, std::string message) {
    errors.push_back(ContentError{place.file, place.record, FieldPath(field), std::move(message)});
}

namespace {

// Applies a JsonValue conversion and reports its complaint under `field`.
template <typename Convert, typename T>
void ConvertOrReport(JsonFieldReader& reader, std::string_view field, const Json& value, T& out,
                     Convert convert) {
    // An empty string from the conversion means success.
    std::string problem = convert(value, out);
    if (!problem.empty()) reader.Error(field, std::move(problem));
}

}  // namespace

// An absent key leaves the list as it was, while an empty array replaces it with an empty list.
template <typename T, typename Convert>
void JsonFieldReader::ReadList(std::string_view name, std::vector<T>& values, Convert convert) {
    const Json* value = Take(name);
    if (!value) return;
    if (!value->is_array()) {
        Error(name, "expected a list, found " + JsonValue::Describe(*value));
        return;
    }
    std::vector<T> read;
    bool ok = true;
    for (size_t i = 0; i < value->size(); ++i) {
        T element{};
        std::string problem = convert((*value)[i], element);
        if (!problem.empty()) {
            // The loop goes on after a bad element so that each one is reported with its index: a
            // list whose second entry is wrong gives an error at "name[1]".
            Error(std::string(name) + "[" + std::to_string(i) + "]", std::move(problem));
            ok = false;
        }
        read.push_back(element);
    }
    // One bad element rejects the whole list, which keeps its earlier contents rather than a
    // shortened or partly defaulted one.
    if (ok) values = std::move(read);
}

void JsonFieldReader::VisitInt(std::string_view name, int32_t& value) {
    if (const Json* json = Take(name)) ConvertOrReport(*this, name, *json, value, JsonValue::ToInt);
}

void JsonFieldReader::VisitFloat(std::string_view name, float& value) {
    if (const Json* json = Take(name)) ConvertOrReport(*this, name, *json, value, JsonValue::ToFloat);
}

void JsonFieldReader::VisitBool(std::string_view name, bool& value) {
    if (const Json* json = Take(name)) ConvertOrReport(*this, name, *json, value, JsonValue::ToBool);
}

void JsonFieldReader::VisitText(std::string_view name, std::string& value) {
    if (const Json* json = Take(name)) ConvertOrReport(*this, name, *json, value, JsonValue::ToText);
}

void JsonFieldReader::VisitIntList(std::string_view name, std::vector<int32_t>& values) {
    ReadList(name, values, JsonValue::ToInt);
}

void JsonFieldReader::VisitFloatList(std::string_view name, std::vector<float>& values) {
    ReadList(name, values, JsonValue::ToFloat);
}

void JsonFieldReader::VisitTextList(std::string_view name, std::vector<std::string>& values) {
    ReadList(name, values, JsonValue::ToText);
}

void JsonFieldReader::VisitEnum(std::string_view name, const EnumCodec& codec, int32_t& value) {
    if (const Json* json = Take(name)) {
        ConvertOrReport(*this, name, *json, value,
                        [&codec](const Json& j, int32_t& out) { return JsonValue::ToEnum(j, codec, out); });
    }
}

void JsonFieldReader::VisitEnumList(std::string_view name, const EnumCodec& codec,
                                    std::vector<int32_t>& values) {
    ReadList(name, values,
             [&codec](const Json& j, int32_t& out) { return JsonValue::ToEnum(j, codec, out); });
}

// A null `values` codec means the map's values are plain integers instead of enumeration names.
void JsonFieldReader::VisitEnumMap(std::string_view name, const EnumCodec& keys, const EnumCodec* values,
                                   std::vector<std::pair<int32_t, int32_t>>& entries) {
    const Json* value = Take(name);
    if (!value) return;
    if (!value->is_object()) {
        Error(name, "expected an object keyed by " + std::string(keys.typeName) + " names, found " +
                        JsonValue::Describe(*value));
        return;
    }
    std::vector<std::pair<int32_t, int32_t>> read;
    bool ok = true;
    for (const auto& [key, entry] : value->items()) {
        int32_t rawKey = 0;
        int32_t rawValue = 0;
        std::string problem = JsonValue::ParseEnumName(key, keys, rawKey);
        // The value is converted only when the key is good, so an entry gives at most one error.
        if (problem.empty()) {
            problem =
                values ? JsonValue::ToEnum(entry, *values, rawValue) : JsonValue::ToInt(entry, rawValue);
        }
        if (!problem.empty()) {
            Error(std::string(name) + "." + key, std::move(problem));
            ok = false;
            continue;
        }
        read.emplace_back(rawKey, rawValue);
    }
    // As with lists, a single bad entry leaves the previous entries untouched.
    if (ok) entries = std::move(read);
}

bool JsonFieldReader::NestedObject(std::string_view name, const Json& value) {
    if (value.is_object()) return true;
    Error(name, "expected an object, found " + JsonValue::Describe(value));
    return false;
}

void JsonFieldReader::VisitRange(std::string_view name, float& min, float& max) {
    const Json* value = Take(name);
    if (!value || !NestedObject(name, *value)) return;
    JsonFieldReader range = Child(*value, name);
    // Starting from the current bounds lets content give just one of them. With defaults 1 and 2,
    // {"min": 5} is compared as 5 against 2, is rejected, and leaves both defaults in place.
    float readMin = min;
    float readMax = max;
    range.Field("min", readMin);
    range.Field("max", readMax);
    range.ReportUnknownFields();
    // The draws from a range assume it is not empty.
    if (readMin > readMax) {
        Error(name,
              "min " + RecordText::Decimal(readMin) + " is greater than max " + RecordText::Decimal(readMax));
        return;
    }
    min = readMin;
    max = readMax;
}

void JsonFieldReader::VisitObject(std::string_view name,
                                  const std::function<void(RecordVisitor&)>& visitFields) {
    const Json* value = Take(name);
    if (!value || !NestedObject(name, *value)) return;
    JsonFieldReader nested = Child(*value, name);
    visitFields(nested);
    // Must follow the visit, which is what claims the nested keys.
    nested.ReportUnknownFields();
}

void JsonFieldReader::VisitEffect(std::string_view name, EffectFamily family,
                                  std::shared_ptr<const EffectObject>& effect) {
    const Json* value = Take(name);
    if (!value) return;
    // An explicit null clears the effect, whereas an absent key keeps the default.
    if (value->is_null()) {
        effect = nullptr;
        return;
    }
    if (!NestedObject(name, *value)) return;

    JsonFieldReader fields = Child(*value, name);
    // Taking "class" through the child reader also claims it, so it is not reported as an unknown
    // field of the effect.
    const Json* className = fields.Take("class");
    if (!className || !className->is_string()) {
        fields.Error("class", "expected the effect's class name");
        return;
    }
    const std::string classText = className->get<std::string>();
    const std::optional<EffectFamily> classFamily = registry.FindFamily(classText);
    if (!classFamily) {
        fields.Error("class", "unknown effect class \"" + classText + "\"");
        return;
    }
    // Checked before anything is created, so an effect of another family never reaches the
    // caller's pointer.
    if (*classFamily != family) {
        fields.Error("class", "\"" + classText + "\" is " +
                                  JsonValue::WithArticle(EffectFamilyText(*classFamily)) +
                                  ", this field takes " + JsonValue::WithArticle(EffectFamilyText(family)));
        return;
    }
    const std::shared_ptr<EffectObject> created = registry.Create(classText);
    created->VisitFields(fields);
    fields.ReportUnknownFields();
    // The effect is stored even if some of its fields had errors; those fields keep the defaults
    // of the new object. Only a problem with the object or its class leaves the old pointer in
    // place.
    effect = created;
}
