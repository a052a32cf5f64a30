#pragma once
// Walks the authored fields of an object by their exact names. An authored object lists its
// fields once, in declaration order, and every reader, writer and checker of content is a
// visitor, so a new parameter cannot be loaded but forgotten by the dump (or the other way).
//
// Callers use the public Field overloads. Implementations override the protected shape
// operations; enumerations reach them as raw values with their codec, so one operation serves
// all eighteen enumerations. A new field shape is one Field overload plus one shape operation.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalogue/EnumCodec.h"

class MinMaxClass;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    void Field(std::string_view name, int32_t& value) { VisitInt(name, value); }
    void Field(std::string_view name, float& value) { VisitFloat(name, value); }
    void Field(std::string_view name, bool& value) { VisitBool(name, value); }
    void Field(std::string_view name, std::string& value) { VisitText(name, value); }
    void Field(std::string_view name, std::vector<int32_t>& values) { VisitIntList(name, values); }
    void Field(std::string_view name, std::vector<float>& values) { VisitFloatList(name, values); }
    void Field(std::string_view name, std::vector<std::string>& values) { VisitTextList(name, values); }

    // An authored range, written as {"min": ..., "max": ...}.
    void Field(std::string_view name, MinMaxClass& range);
    void Range(std::string_view name, float& min, float& max) { VisitRange(name, min, max); }

    template <typename E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int32_t raw = ToInt(value);
        VisitEnum(name, EnumCodecOf<E>(), raw);
        value = static_cast<E>(raw);
    }

    template <typename E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, std::vector<E>& values) {
        std::vector<int32_t> raw;
        raw.reserve(values.size());
        for (const E value : values) raw.push_back(ToInt(value));
        VisitEnumList(name, EnumCodecOf<E>(), raw);
        values.clear();
        for (const int32_t value : raw) values.push_back(static_cast<E>(value));
    }

protected:
    virtual void VisitInt(std::string_view name, int32_t& value) = 0;
    virtual void VisitFloat(std::string_view name, float& value) = 0;
    virtual void VisitBool(std::string_view name, bool& value) = 0;
    virtual void VisitText(std::string_view name, std::string& value) = 0;
    virtual void VisitIntList(std::string_view name, std::vector<int32_t>& values) = 0;
    virtual void VisitFloatList(std::string_view name, std::vector<float>& values) = 0;
    virtual void VisitTextList(std::string_view name, std::vector<std::string>& values) = 0;
    virtual void VisitRange(std::string_view name, float& min, float& max) = 0;
    virtual void VisitEnum(std::string_view name, const EnumCodec& codec, int32_t& value) = 0;
    virtual void VisitEnumList(std::string_view name, const EnumCodec& codec,
                               std::vector<int32_t>& values) = 0;
};
