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
#include <utility>
#include <vector>

#include "rulecore/EnumCodec.h"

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

    // An object keyed by enumeration names, {"Slime": "Key"} or {"Slime": 3}. Entries stay in
    // their authored order: a draw over the keys walks them in that order, so the order is data.
    template <typename K, typename V>
    requires std::is_enum_v<K> && std::is_enum_v<V>
    void Field(std::string_view name, std::vector<std::pair<K, V>>& entries) {
        std::vector<std::pair<int32_t, int32_t>> raw = ToRawEntries(entries);
        VisitEnumMap(name, EnumCodecOf<K>(), &EnumCodecOf<V>(), raw);
        entries = FromRawEntries<K, V>(raw);
    }

    template <typename K>
    requires std::is_enum_v<K>
    void Field(std::string_view name, std::vector<std::pair<K, int32_t>>& entries) {
        std::vector<std::pair<int32_t, int32_t>> raw = ToRawEntries(entries);
        VisitEnumMap(name, EnumCodecOf<K>(), nullptr, raw);
        entries = FromRawEntries<K, int32_t>(raw);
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
    // Keys by `keys`; values by `values`, or plain integers when it is null.
    virtual void VisitEnumMap(std::string_view name, const EnumCodec& keys, const EnumCodec* values,
                              std::vector<std::pair<int32_t, int32_t>>& entries) = 0;

private:
    template <typename K, typename V>
    static std::vector<std::pair<int32_t, int32_t>> ToRawEntries(
        const std::vector<std::pair<K, V>>& entries) {
        std::vector<std::pair<int32_t, int32_t>> raw;
        raw.reserve(entries.size());
        for (const auto& [key, value] : entries) raw.emplace_back(ToInt(key), static_cast<int32_t>(value));
        return raw;
    }

    template <typename K, typename V>
    static std::vector<std::pair<K, V>> FromRawEntries(const std::vector<std::pair<int32_t, int32_t>>& raw) {
        std::vector<std::pair<K, V>> entries;
        entries.reserve(raw.size());
        for (const auto& [key, value] : raw) entries.emplace_back(static_cast<K>(key), static_cast<V>(value));
        return entries;
    }
};
