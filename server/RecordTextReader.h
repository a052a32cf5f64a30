#pragma once
// Reads a record (run state, profile) straight from its JSON text in one pass, with no document
// in between: the record server checks every record it stores this way, and building a
// nlohmann::json tree first cost it more than everything else a request does.
//
// The shapes come from the records themselves (their VisitFields, walked as in run/RecordWalk.h
// like the game's reader in run/RecordJson.h), and the rules are the game reader's, so that the
// server takes exactly the texts the game can read back: member names match ignoring case (an
// exact match first, else the first in byte order, and of a member named twice the last),
// unknown members are ignored, absent or null members keep the value of a new record, lists and
// dictionaries refuse null entries, integers must fit 32 bits, floats the float range,
// enumeration values and dictionary keys must exist (keys by name or by number). A text that is
// not JSON at all is refused as such even when a member before the fault is wrong, as the game's
// reader would.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/DateTimeText.h"
#include "rulecore/Enums.h"
#include "run/MemberKind.h"
#include "run/RecordWalk.h"
#include "server/JsonCursor.h"

class RecordTextReader {
public:
    enum class Result {
        Read,       // the record was read
        NotJson,    // the text is not one well-formed JSON value
        NotObject,  // well-formed, but not an object
        Invalid,    // an object, but a member is not what the record allows (see the error)
    };

    // What a read keeps of what it checks.
    enum class Keep {
        Everything,
        // Dictionaries are checked entry by entry but left empty: a check whose verdict does not
        // depend on them (the lists' real identifiers) need not build hundreds of map nodes.
        AllButDictionaries,
    };

    // Reads `text` into `record`, which should be freshly constructed. On Invalid, `error` names
    // the member as the game's reader does ("HaveItems[2].item is no Item value").
    template <typename T>
    static Result Read(std::string_view text, T& record, std::string& error, Keep keep = Keep::Everything) {
        JsonCursor cursor(text);
        if (cursor.PeekValue() != '{') {
            return cursor.SkipValue() && cursor.AtEnd() ? Result::NotObject : Result::NotJson;
        }
        RecordTextReader reader(cursor, keep == Keep::Everything);
        const bool read = reader.ReadValue(record, Path{}, error);
        if (cursor.Failed() || !cursor.AtEnd()) return Result::NotJson;
        return read ? Result::Read : Result::Invalid;
    }

private:
    // Where a value sits in the record, rendered only when an error needs it.
    struct Path {
        enum class Kind { Root, Member, Element, Key };
        const Path* parent = nullptr;
        Kind kind = Kind::Root;
        std::string_view name;
        size_t index = 0;

        std::string Text() const {
            switch (kind) {
                case Kind::Root:
                    return {};
                case Kind::Member:
                case Kind::Key:
                    return record_walk::MemberPath(parent->Text(), name);
                case Kind::Element:
                    return record_walk::ElementPath(parent->Text(), index);
            }
            return {};
        }
    };

    RecordTextReader(JsonCursor& cursor, bool keepDictionaries)
        : cursor_(cursor), keepDictionaries_(keepDictionaries) {}

    static bool Fail(std::string& error, const std::string& path, std::string_view problem) {
        error = path + " " + std::string(problem);
        return false;
    }
    // Skips the value that is not of the expected kind, then fails with the problem.
    bool Mismatch(std::string& error, const Path& path, std::string_view problem) {
        if (!cursor_.SkipValue()) return false;
        return Fail(error, path.Text(), problem);
    }

    static bool FitsInt32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }
    static bool InInt32Range(const JsonCursor::Number& number) {
        return number.kind == JsonCursor::Number::Kind::Unsigned ? number.unsignedValue <= uint64_t{INT32_MAX}
                                                                 : FitsInt32(number.signedValue);
    }
    static int64_t AsInt64(const JsonCursor::Number& number) {
        return number.kind == JsonCursor::Number::Kind::Unsigned ? static_cast<int64_t>(number.unsignedValue)
                                                                 : number.signedValue;
    }

    // Reads one value into `value`, consuming all of it even when it is refused (a later member
    // of the same name may yet replace it). False when refused, with `error` set, or when the
    // text is malformed (the cursor has failed).
    template <typename T>
    bool ReadValue(T& value, const Path& path, std::string& error) {
        const char next = cursor_.PeekValue();
        if (next == 'n') return cursor_.ReadNull();  // null keeps the value
        if constexpr (std::is_same_v<T, bool>) {
            if (next != 't' && next != 'f') return Mismatch(error, path, "expects true or false");
            return cursor_.ReadBool(value);
        } else if constexpr (std::is_enum_v<T>) {
            return ReadEnum(next, value, path, error);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (next != '-' && !(next >= '0' && next <= '9'))
                return Mismatch(error, path, "expects a whole number");
            JsonCursor::Number number;
            if (!cursor_.ReadNumber(number)) return false;
            if (!number.IsInteger()) return Fail(error, path.Text(), "expects a whole number");
            if (!InInt32Range(number)) return Fail(error, path.Text(), "is outside the 32-bit range");
            value = static_cast<int32_t>(AsInt64(number));
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            if (next != '-' && !(next >= '0' && next <= '9'))
                return Mismatch(error, path, "expects a number");
            JsonCursor::Number number;
            if (!cursor_.ReadNumber(number)) return false;
            const double read = number.AsDouble();
            if (std::fabs(read) > double{std::numeric_limits<float>::max()}) {
                return Fail(error, path.Text(), "is outside the float range");
            }
            value = static_cast<float>(read);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (next != '"') return Mismatch(error, path, "expects a text");
            std::string_view text;
            if (!cursor_.ReadString(text, scratch_)) return false;
            value.assign(text);
            return true;
        } else if constexpr (std::is_same_v<T, engine::LocalDateTime>) {
            if (next != '"') return Mismatch(error, path, "expects an ISO 8601 date and time");
            std::string_view text;
            if (!cursor_.ReadString(text, scratch_)) return false;
            const std::optional<engine::LocalDateTime> read = engine::FromIsoText(text);
            if (!read) return Fail(error, path.Text(), "expects an ISO 8601 date and time");
            value = *read;
            return true;
        } else if constexpr (record_walk::IsList<T>::value) {
            return ReadVector(next, value, path, error);
        } else if constexpr (record_walk::IsDictionary<T>::value) {
            return ReadMap(next, value, path, error);
        } else {
            static_assert(SavedRecord<T>, "no JSON form for this member type");
            return ReadRecord(next, value, path, error);
        }
    }

    // ParseEnum through an open-addressing table of the names: a run names a few hundred items,
    // and a binary search of the names (or a node-based hash map) per lookup was a large part of
    // reading one.
    template <typename E>
    class EnumNames {
    public:
        EnumNames() {
            const auto entries = EnumEntries<E>();
            size_t size = 16;
            while (size < entries.size() * 4) size *= 2;
            slots_.assign(size, kEmpty);
            for (size_t i = 0; i < entries.size(); ++i) {
                size_t slot = Hash(entries[i].name) & (size - 1);
                while (slots_[slot] != kEmpty) slot = (slot + 1) & (size - 1);
                slots_[slot] = static_cast<uint32_t>(i);
            }
        }
        std::optional<E> Find(std::string_view name) const {
            const auto entries = EnumEntries<E>();
            const size_t mask = slots_.size() - 1;
            for (size_t slot = Hash(name) & mask; slots_[slot] != kEmpty; slot = (slot + 1) & mask) {
                if (entries[slots_[slot]].name == name) return entries[slots_[slot]].value;
            }
            return std::nullopt;
        }

    private:
        static constexpr uint32_t kEmpty = UINT32_MAX;
        static size_t Hash(std::string_view name) {
            uint64_t hash = 14695981039346656037ull;  // FNV-1a
            for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            return static_cast<size_t>(hash ^ (hash >> 29));
        }
        std::vector<uint32_t> slots_;
    };

    template <typename E>
    static std::optional<E> FindEnumName(std::string_view name) {
        static const EnumNames<E> names;
        return names.Find(name);
    }

    template <typename E>
    bool ReadEnum(char next, E& value, const Path& path, std::string& error) {
        if (next == '"') {
            std::string_view text;
            if (!cursor_.ReadString(text, scratch_)) return false;
            const std::optional<E> named = FindEnumName<E>(text);
            if (!named) return Fail(error, path.Text(), "names no " + std::string(EnumTypeName<E>()));
            value = *named;
            return true;
        }
        if (next != '-' && !(next >= '0' && next <= '9')) {
            return Mismatch(error, path, "expects an enumeration value");
        }
        JsonCursor::Number number;
        if (!cursor_.ReadNumber(number)) return false;
        if (!number.IsInteger()) return Fail(error, path.Text(), "expects an enumeration value");
        if (!InInt32Range(number) || !IsKnownEnumValue<E>(static_cast<int32_t>(AsInt64(number)))) {
            return Fail(error, path.Text(), "is no " + std::string(EnumTypeName<E>()) + " value");
        }
        value = static_cast<E>(AsInt64(number));
        return true;
    }

    template <typename T>
    bool ReadVector(char next, std::vector<T>& list, const Path& path, std::string& error) {
        if (next != '[') return Mismatch(error, path, "expects a list");
        if (!cursor_.BeginArray()) return false;
        list.clear();
        for (size_t i = 0; cursor_.NextElement(i == 0); ++i) {
            const Path element{&path, Path::Kind::Element, {}, i};
            bool read = false;
            if (cursor_.PeekValue() == 'n') {
                // A list has no gaps: a missing owned instance would be dereferenced by every rule.
                if (!cursor_.ReadNull()) return false;
                Fail(error, element.Text(), "is null");
            } else {
                read = record_walk::AppendElement(
                    list, [&](auto& entry) { return ReadValue(entry, element, error); });
            }
            if (!read) {
                cursor_.SkipRest(false);
                return false;
            }
        }
        return !cursor_.Failed();
    }

    // Enters a read entry. One key may be spelt several ways (its name, "3", "03"); the game's
    // reader walks the texts in byte order, so of those the last in byte order wins, and of one
    // spelling the last in the text. `spellings` keeps the spelling of every key entered other
    // than by its name.
    template <typename K, typename V>
    static void Store(std::map<K, V>& map, const K& key, std::string_view spelling, V&& mapped,
                      std::vector<std::pair<K, std::string>>& spellings) {
        const auto [entry, added] = map.try_emplace(key, std::move(mapped));
        if constexpr (std::is_enum_v<K>) {
            const auto other = spellings.empty()
                                   ? spellings.end()
                                   : std::ranges::find(spellings, key, &std::pair<K, std::string>::first);
            if (!added) {
                const std::string_view kept =
                    other != spellings.end() ? std::string_view(other->second) : EnumName(key);
                if (spelling < kept) return;
                entry->second = std::move(mapped);
            }
            // A name is an identifier; a number starts with a digit or a minus.
            const bool byName =
                !spelling.empty() && spelling[0] != '-' && !(spelling[0] >= '0' && spelling[0] <= '9');
            if (other != spellings.end()) {
                if (byName) {
                    spellings.erase(other);
                } else {
                    other->second.assign(spelling);
                }
            } else if (!byName) {
                spellings.emplace_back(key, std::string(spelling));
            }
        } else if (!added) {
            entry->second = std::move(mapped);
        }
    }

    template <typename K, typename V>
    bool ReadMap(char next, std::map<K, V>& map, const Path& path, std::string& error) {
        if (next != '{') return Mismatch(error, path, "expects an object");
        if (!cursor_.BeginObject()) return false;
        map.clear();
        // Refused entries by key text. A key named again later replaces its earlier entry, so a
        // refusal stands only if no later entry of the same key text is read; of those left, the
        // first in byte order is reported, as the game's reader (which walks keys in order) does.
        std::map<std::string, std::string, std::less<>> refused;
        std::vector<std::pair<K, std::string>> spellings;
        std::string keyScratch;
        std::string_view keyText;
        for (bool first = true; cursor_.NextMember(first, keyText, keyScratch); first = false) {
            const Path entry{&path, Path::Kind::Key, keyText};
            std::string entryError;
            bool read = false;
            const std::optional<K> key =
                record_walk::ParseKey<K>(keyText, [](auto kind, std::string_view name) {
                    return FindEnumName<typename decltype(kind)::type>(name);
                });
            if (!key) {
                if (!cursor_.SkipValue()) return false;
                Fail(entryError, entry.Text(), "is no key of this dictionary");
            } else if (cursor_.PeekValue() == 'n') {
                if (!cursor_.ReadNull()) return false;
                Fail(entryError, entry.Text(), "is null");
            } else {
                V mapped{};
                read = ReadValue(mapped, entry, entryError);
                if (cursor_.Failed()) return false;
                if (read && keepDictionaries_) Store(map, *key, keyText, std::move(mapped), spellings);
            }
            if (!read) {
                refused.insert_or_assign(std::string(keyText), std::move(entryError));
            } else if (!refused.empty()) {
                if (const auto found = refused.find(keyText); found != refused.end()) refused.erase(found);
            }
        }
        if (cursor_.Failed()) return false;
        if (!refused.empty()) {
            error = std::move(refused.begin()->second);
            return false;
        }
        return true;
    }

    static bool SameIgnoringCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   const auto lower = [](char c) {
                       return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                   };
                   return lower(x) == lower(y);
               });
    }

    static constexpr size_t kMaxMembers = 32;

    // The member names of a record, in declaration order, gathered once.
    template <typename T>
    static const std::vector<std::string_view>& MemberNames() {
        static const std::vector<std::string_view> names = [] {
            std::vector<std::string_view> gathered;
            T sample{};
            T::VisitFields(sample,
                           [&](std::string_view name, auto&, MemberKind) { gathered.push_back(name); });
            if (gathered.size() > kMaxMembers) throw std::logic_error("a record has too many members");
            for (size_t i = 0; i < gathered.size(); ++i) {
                for (size_t k = i + 1; k < gathered.size(); ++k) {
                    // One text could then name two members at once.
                    if (SameIgnoringCase(gathered[i], gathered[k])) {
                        throw std::logic_error("two members of a record differ in case only");
                    }
                }
            }
            return gathered;
        }();
        return names;
    }

    // The text member that counts for each record member so far.
    struct Chosen {
        bool present = false;
        bool exact = false;  // named exactly, not in another case
        bool read = true;
        // Rarely needed, so kept apart: the spelling when not exact, and why it was refused.
        struct Detail {
            std::string name;
            std::string error;
        };
        std::unique_ptr<Detail> detail;

        Detail& Details() {
            if (!detail) detail = std::make_unique<Detail>();
            return *detail;
        }
    };

    template <typename T>
    bool ReadRecord(char next, T& record, const Path& path, std::string& error) {
        if (next != '{') {
            if (!cursor_.SkipValue()) return false;
            return Fail(error, path.kind == Path::Kind::Root ? "record" : path.Text(), "expects an object");
        }
        if (!cursor_.BeginObject()) return false;
        const std::vector<std::string_view>& names = MemberNames<T>();
        std::array<Chosen, kMaxMembers> chosen;
        std::string nameScratch;
        std::string_view name;
        for (bool first = true; cursor_.NextMember(first, name, nameScratch); first = false) {
            size_t member = names.size();
            bool exact = false;
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == name) {
                    member = i;
                    exact = true;
                    break;
                }
            }
            if (!exact) {
                for (size_t i = 0; i < names.size(); ++i) {
                    if (SameIgnoringCase(names[i], name)) {
                        member = i;
                        break;
                    }
                }
            }
            if (member == names.size()) {
                if (!cursor_.SkipValue()) return false;
                continue;
            }
            Chosen& current = chosen[member];
            // An exact name beats any other spelling; among other spellings the first in byte
            // order counts; of one spelling named twice, the later.
            const bool replaces = !current.present || exact ||
                                  (!current.exact && std::string_view(name) <= current.Details().name);
            if (!replaces) {
                if (!cursor_.SkipValue()) return false;
                continue;
            }
            if (current.present) ResetMember(record, member);
            current.present = true;
            current.exact = exact;
            if (!exact) current.Details().name.assign(name);
            std::string memberError;
            current.read = ReadMember(record, member, path, memberError);
            if (cursor_.Failed()) return false;
            if (!current.read) current.Details().error = std::move(memberError);
        }
        if (cursor_.Failed()) return false;
        for (size_t i = 0; i < names.size(); ++i) {
            if (chosen[i].present && !chosen[i].read) {
                error = std::move(chosen[i].detail->error);
                return false;
            }
        }
        return true;
    }

    template <typename T>
    bool ReadMember(T& record, size_t member, const Path& path, std::string& error) {
        bool read = false;
        size_t index = 0;
        T::VisitFields(record, [&](std::string_view name, auto& value, MemberKind) {
            if (index++ != member) return;
            const Path memberPath{&path, Path::Kind::Member, name};
            read = ReadValue(value, memberPath, error);
        });
        return read;
    }

    // Gives a member back the value of a new record, before a later text member replaces it.
    template <typename T>
    static void ResetMember(T& record, size_t member) {
        T fresh{};
        std::array<void*, kMaxMembers> freshValues{};
        size_t index = 0;
        T::VisitFields(fresh,
                       [&](std::string_view, auto& value, MemberKind) { freshValues[index++] = &value; });
        index = 0;
        T::VisitFields(record, [&](std::string_view, auto& value, MemberKind) {
            if (index++ == member)
                value =
                    std::move(*static_cast<std::remove_reference_t<decltype(value)>*>(freshValues[member]));
        });
    }

    JsonCursor& cursor_;
    bool keepDictionaries_;
    std::string scratch_;
};
