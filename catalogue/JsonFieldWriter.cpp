/*
 * Builds a JSON object from the same field lists the reader uses, storing each visited value under
 * its field name. Enumerations are written through their codec and floats through JsonValue, in
 * single fields, lists and ranges alike. Nested objects and effects are written by a fresh writer,
 * whose finished object then becomes one value of the outer one.
 */
#include "catalogue/JsonFieldWriter.h"

#include "rulecore/EffectObject.h"

Json JsonFieldWriter::WriteEffect(const EffectObject* effect) {
    // A missing effect is written as an explicit null, which the reader takes as "no effect"
    // rather than as an absent field.
    if (!effect) return nullptr;
    JsonFieldWriter writer;
    // The reader needs this key to choose which class to create before it can visit any field.
    writer.object["class"] = std::string(effect->ClassName());
    // Visiting needs a mutable object because readers and writers share one field list; the
    // writer only reads the fields it is handed.
    const_cast<EffectObject*>(effect)->VisitFields(writer);
    return writer.object;
}

void JsonFieldWriter::VisitInt(std::string_view name, int32_t& value) {
    Slot(name) = value;
}

void JsonFieldWriter::VisitFloat(std::string_view name, float& value) {
    Slot(name) = JsonValue::FromFloat(value);
}

void JsonFieldWriter::VisitBool(std::string_view name, bool& value) {
    Slot(name) = value;
}

void JsonFieldWriter::VisitText(std::string_view name, std::string& value) {
    Slot(name) = value;
}

void JsonFieldWriter::VisitIntList(std::string_view name, std::vector<int32_t>& values) {
    Slot(name) = Json(values);
}

void JsonFieldWriter::VisitFloatList(std::string_view name, std::vector<float>& values) {
    Json list = Json::array();
    for (const float value : values) list.push_back(JsonValue::FromFloat(value));
    Slot(name) = std::move(list);
}

void JsonFieldWriter::VisitTextList(std::string_view name, std::vector<std::string>& values) {
    Slot(name) = Json(values);
}

void JsonFieldWriter::VisitRange(std::string_view name, float& min, float& max) {
    // The two keys are the ones the reader's VisitRange looks for.
    Slot(name) = Json{{"min", JsonValue::FromFloat(min)}, {"max", JsonValue::FromFloat(max)}};
}

void JsonFieldWriter::VisitEnum(std::string_view name, const EnumCodec& codec, int32_t& value) {
    Slot(name) = JsonValue::FromEnum(codec, value);
}

void JsonFieldWriter::VisitEnumList(std::string_view name, const EnumCodec& codec,
                                    std::vector<int32_t>& values) {
    Json list = Json::array();
    for (const int32_t value : values) list.push_back(JsonValue::FromEnum(codec, value));
    Slot(name) = std::move(list);
}

void JsonFieldWriter::VisitEnumMap(std::string_view name, const EnumCodec& keys, const EnumCodec* values,
                                   std::vector<std::pair<int32_t, int32_t>>& entries) {
    Json map = Json::object();
    for (const auto& [key, value] : entries) {
        const std::string_view keyName = keys.nameOf(key);
        // JSON keys must be text, so a key the codec has no name for is written as its number: 99
        // becomes "99". Nothing is dropped from the dump.
        const std::string keyText = keyName.empty() ? std::to_string(key) : std::string(keyName);
        // A repeated key overwrites the earlier entry, so the last one wins.
        map[keyText] = values ? JsonValue::FromEnum(*values, value) : Json(value);
    }
    Slot(name) = std::move(map);
}

void JsonFieldWriter::VisitObject(std::string_view name,
                                  const std::function<void(RecordVisitor&)>& visitFields) {
    JsonFieldWriter nested;
    visitFields(nested);
    Slot(name) = nested.object;
}

// The family is not written, because the reader finds it from the class name.
void JsonFieldWriter::VisitEffect(std::string_view name, EffectFamily,
                                  std::shared_ptr<const EffectObject>& effect) {
    Slot(name) = WriteEffect(effect.get());
}
