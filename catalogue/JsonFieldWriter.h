#pragma once
// Writes a record or effect as a JSON object through its field list, in the shape the content
// files use (enumerations by name, effects as {"class": ..., fields...}), so whatever the
// catalogue dump prints can be loaded again.

#include "catalogue/JsonValue.h"
#include "catalogue/RecordVisitor.h"

class JsonFieldWriter : public RecordVisitor {
public:
    // {"class": name, fields...}, or null for no effect.
    static Json WriteEffect(const EffectObject* effect);

    // The fields visited so far, in visiting order.
    const Json& Object() const { return object; }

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
    Json& Slot(std::string_view name) { return object[std::string(name)]; }

    Json object = Json::object();
};
