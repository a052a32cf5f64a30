#pragma once
// The JSON form of the saved records (run state, profile) as the record server and the scenario
// tools exchange it: members by name, nested records as objects, lists as arrays, dictionaries as
// objects keyed by the key's text (an enumeration key by its name), enumeration values as
// integers, flags as booleans, date-times as ISO 8601 text ("2026-12-24T09:05:00"). Which members a
// record has comes from its VisitFields (run/RecordWalk.h).
//
// Reading is tolerant where the format allows and strict where a value could break the game
// later: member names match ignoring case, unknown members are ignored, absent or null members
// keep the value of a freshly constructed record; a value of the wrong type, an integer outside
// 32 bits, an enumeration value or key that names nothing, or a null entry in a list of owned
// instances is an error that names the member.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTimeText.h"
#include "rulecore/Enums.h"
#include "run/RecordWalk.h"

class RecordJson {
public:
    template <typename T>
    static nlohmann::json Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return value;
        } else if constexpr (std::is_same_v<T, float>) {
            return FloatForJson(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, engine::LocalDateTime>) {
            return engine::ToIsoText(value);
        } else if constexpr (record_walk::IsList<T>::value) {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& element : value) array.push_back(Write(element));
            return array;
        } else if constexpr (record_walk::IsDictionary<T>::value) {
            nlohmann::json object = nlohmann::json::object();
            for (const auto& [key, mapped] : value) object[KeyText(key)] = Write(mapped);
            return object;
        } else if constexpr (record_walk::IsOwned<T>::value) {
            return value ? Write(*value) : nlohmann::json(nullptr);
        } else {
            static_assert(SavedRecord<T>, "no JSON form for this member type");
            nlohmann::json object = nlohmann::json::object();
            record_walk::WriteMembers(value, [&object](std::string_view name, const auto& member) {
                object[std::string(name)] = Write(member);
            });
            return object;
        }
    }

    // Whether `name` is one of the record's members as Read finds them (ignoring case).
    template <SavedRecord T>
    static bool NamesMember(const T& record, std::string_view name) {
        bool found = false;
        record_walk::WriteMembers(record, [&](std::string_view member, const auto&) {
            found = found || SameIgnoringCase(member, name);
        });
        return found;
    }

    // Reads json into value; on an error returns false with a message naming the member (value
    // may then be partly read: read into a fresh record and keep it only on success).
    template <typename T>
    static bool Read(const nlohmann::json& json, T& value, std::string& error, const std::string& path) {
        if (json.is_null()) return true;
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return Fail(error, path, "expects true or false");
            value = json.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            return ReadEnum(json, value, error, path);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (!json.is_number_integer()) return Fail(error, path, "expects a whole number");
            if (json.is_number_unsigned() ? json.get<uint64_t>() > uint64_t{INT32_MAX}
                                          : !FitsInt32(json.get<int64_t>())) {
                return Fail(error, path, "is outside the 32-bit range");
            }
            value = static_cast<int32_t>(json.get<int64_t>());
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            if (!json.is_number()) return Fail(error, path, "expects a number");
            const double number = json.get<double>();
            if (std::fabs(number) > double{std::numeric_limits<float>::max()}) {
                return Fail(error, path, "is outside the float range");
            }
            value = static_cast<float>(number);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) return Fail(error, path, "expects a text");
            value = json.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, engine::LocalDateTime>) {
            const std::optional<engine::LocalDateTime> read =
                json.is_string() ? engine::FromIsoText(json.get<std::string>()) : std::nullopt;
            if (!read) return Fail(error, path, "expects an ISO 8601 date and time");
            value = *read;
            return true;
        } else if constexpr (record_walk::IsList<T>::value) {
            return ReadVector(json, value, error, path);
        } else if constexpr (record_walk::IsDictionary<T>::value) {
            return ReadMap(json, value, error, path);
        } else {
            static_assert(SavedRecord<T>, "no JSON form for this member type");
            return ReadRecord(json, value, error, path);
        }
    }

private:
    // The shortest decimal that reads back as the same float, so 0.1f is written 0.1 and not
    // 0.10000000149011612, and reads back to exactly the same float.
    static double FloatForJson(float value) {
        if (!std::isfinite(value)) return 0.0;
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value);
        double shortest = 0;
        std::from_chars(text, written.ptr, shortest);
        return shortest;
    }

    static bool FitsInt32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

    static bool Fail(std::string& error, const std::string& path, std::string_view problem) {
        error = path + " " + std::string(problem);
        return false;
    }

    template <typename K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>) {
            const std::string_view name = EnumName(key);
            // A value without a name cannot come from the game; keep it readable anyway.
            return name.empty() ? std::to_string(static_cast<std::underlying_type_t<K>>(key))
                                : std::string(name);
        } else if constexpr (std::is_integral_v<K>) {
            return std::to_string(key);
        } else {
            return key;
        }
    }

    template <typename E>
    static bool ReadEnum(const nlohmann::json& json, E& value, std::string& error, const std::string& path) {
        if (json.is_string()) {
            const std::optional<E> named = ParseEnum<E>(json.get<std::string>());
            if (!named) return Fail(error, path, "names no " + std::string(EnumTypeName<E>()));
            value = *named;
            return true;
        }
        if (!json.is_number_integer()) return Fail(error, path, "expects an enumeration value");
        const bool inRange = json.is_number_unsigned() ? json.get<uint64_t>() <= uint64_t{INT32_MAX}
                                                       : FitsInt32(json.get<int64_t>());
        if (!inRange || !IsKnownEnumValue<E>(static_cast<int32_t>(json.get<int64_t>()))) {
            return Fail(error, path, "is no " + std::string(EnumTypeName<E>()) + " value");
        }
        value = static_cast<E>(json.get<int64_t>());
        return true;
    }

    template <typename T>
    static bool ReadVector(const nlohmann::json& json, std::vector<T>& list, std::string& error,
                           const std::string& path) {
        if (!json.is_array()) return Fail(error, path, "expects a list");
        list.clear();
        for (size_t i = 0; i < json.size(); ++i) {
            const std::string elementPath = record_walk::ElementPath(path, i);
            // A list has no gaps: an owned instance that is missing would be dereferenced by every rule.
            if (json[i].is_null()) return Fail(error, elementPath, "is null");
            const bool read = record_walk::AppendElement(
                list, [&](auto& element) { return Read(json[i], element, error, elementPath); });
            if (!read) return false;
        }
        return true;
    }

    template <typename K, typename V>
    static bool ReadMap(const nlohmann::json& json, std::map<K, V>& map, std::string& error,
                        const std::string& path) {
        if (!json.is_object()) return Fail(error, path, "expects an object");
        map.clear();
        for (const auto& [keyText, mapped] : json.items()) {
            const std::string entryPath = record_walk::MemberPath(path, keyText);
            const std::optional<K> key =
                record_walk::ParseKey<K>(keyText, [](auto kind, std::string_view name) {
                    return ParseEnum<typename decltype(kind)::type>(name);
                });
            if (!key) return Fail(error, entryPath, "is no key of this dictionary");
            V entry{};
            if (mapped.is_null()) return Fail(error, entryPath, "is null");
            if (!Read(mapped, entry, error, entryPath)) return false;
            map[*key] = std::move(entry);
        }
        return true;
    }

    template <typename T>
    static bool ReadRecord(const nlohmann::json& json, T& record, std::string& error,
                           const std::string& path) {
        if (!json.is_object()) return Fail(error, path.empty() ? "record" : path, "expects an object");
        return record_walk::ReadMembers(
            record, path, [&json](std::string_view name) { return FindMember(json, name); },
            [&error](const nlohmann::json& found, auto& member, const std::string& memberPath) {
                return Read(found, member, error, memberPath);
            });
    }

    static bool SameIgnoringCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   const auto lower = [](char c) {
                       return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                   };
                   return lower(x) == lower(y);
               });
    }

    // Exact name first, then any spelling that differs in case only.
    static const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name) {
        const auto exact = object.find(std::string(name));
        if (exact != object.end()) return &*exact;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (SameIgnoringCase(it.key(), name)) return &*it;
        }
        return nullptr;
    }
};
