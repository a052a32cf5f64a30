#pragma once
// What a saved record is made of, and the walk over its members that every stored form shares:
// the JSON form (run/RecordJson.h) and the save files' object graphs (persistence/RecordGraph.h).
// The forms differ only in how one value is written and found again; which members a record has,
// in which order, how a list of owned records is rebuilt and how a member is named in an error
// are decided here once.
//
// A record takes part by providing
//
//     template <typename Self, typename Visitor> static void VisitFields(Self& self, Visitor&& visit);
//
// that calls visit(name, member, MemberKind) for every saved member in declaration order. A member
// is a value (flag, 32-bit integer, float, enumeration, text, date-time), a nested record, a list
// (std::vector) or a dictionary (std::map) of those, or an owned record (std::shared_ptr).

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "rulecore/Enums.h"
#include "run/MemberKind.h"

template <typename T>
concept SavedRecord = requires(T& record) {
    T::VisitFields(record, [](std::string_view, auto&, MemberKind) {});
};

namespace record_walk {

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};

template <typename T>
struct IsDictionary : std::false_type {};
template <typename K, typename V>
struct IsDictionary<std::map<K, V>> : std::true_type {};

template <typename T>
struct IsOwned : std::false_type {};
template <typename T>
struct IsOwned<std::shared_ptr<T>> : std::true_type {};

// What a member holds: the record behind an owning pointer, the member's own type otherwise.
template <typename T>
struct Held {
    using type = T;
};
template <typename T>
struct Held<std::shared_ptr<T>> {
    using type = T;
};
template <typename T>
using HeldType = typename Held<T>::type;

// "HaveItems" at the top, "StateData.Select_Item" below it.
inline std::string MemberPath(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

inline std::string ElementPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Calls write(name, member) for every saved member, in order.
template <SavedRecord T, typename Write>
void WriteMembers(const T& record, Write&& write) {
    T::VisitFields(record,
                   [&write](std::string_view name, const auto& member, MemberKind) { write(name, member); });
}

// Reads every member that find(name) locates in the stored form (a pointer, null when the form
// lacks it) through read(*found, member, memberPath), in order, stopping at the first that fails.
// A member the form lacks keeps its value.
template <SavedRecord T, typename Find, typename Read>
bool ReadMembers(T& record, const std::string& path, Find&& find, Read&& read) {
    bool ok = true;
    T::VisitFields(record, [&](std::string_view name, auto& member, MemberKind) {
        if (!ok) return;
        if (const auto* found = find(name)) ok = read(*found, member, MemberPath(path, name));
    });
    return ok;
}

// Appends one element to a list, read through read(HeldType<E>&) into a fresh value (a fresh
// owned record for a list of owned records). Nothing is appended when read fails.
template <typename E, typename Read>
bool AppendElement(std::vector<E>& list, Read&& read) {
    E element{};
    if constexpr (IsOwned<E>::value) {
        element = std::make_shared<HeldType<E>>();
        if (!read(*element)) return false;
    } else {
        if (!read(element)) return false;
    }
    list.push_back(std::move(element));
    return true;
}

// A dictionary key: a text as it stands, an enumeration by its exact name (looked up by
// findName(std::type_identity<K>{}, text), so each reader keeps its own name table) or, as
// writers of other platforms do, by its number.
template <typename K, typename FindName>
std::optional<K> ParseKey(std::string_view text, FindName&& findName) {
    if constexpr (std::is_enum_v<K>) {
        if (const std::optional<K> named = findName(std::type_identity<K>{}, text)) return named;
        int32_t number = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
        if (parsed.ec == std::errc{} && parsed.ptr == text.data() + text.size() &&
            IsKnownEnumValue<K>(number)) {
            return static_cast<K>(number);
        }
        return std::nullopt;
    } else {
        static_assert(std::is_same_v<K, std::string>, "dictionary keys are enumerations or texts");
        return std::string(text);
    }
}

}  // namespace record_walk
