#pragma once
// The saved records as [MS-NRBF] object graphs (persistence/Nrbf.h). A record takes part through
// its VisitFields list, walked as the JSON form walks it (run/RecordWalk.h), and a class name
// (RecordName below), so a member added to a record is saved, sent and read back without touching
// this file.
//
// The graph follows the layout .NET's binary formatter gives such classes:
//  - a record is a class record of its own name with its members in declaration order; 32-bit
//    integers and enumeration values as Int32, floats as Single, flags as Boolean, date-times as
//    DateTime; nested records, lists and dictionaries are references to objects written after it;
//  - a list is "System.Collections.Generic.List`1[[T]]" with "_items" (an array), "_size" and
//    "_version";
//  - a dictionary is "System.Collections.Generic.Dictionary`2[[K],[V]]" with "Version",
//    "HashSize" and "KeyValuePairs", an array of "KeyValuePair`2" records with "key" and "value".
//
// Reading is strict where a value could break the game: the class and member types must be
// exactly those above, every enumeration value must name something, every object is used once
// (no cycles, nothing shared), and a member the record does not know is refused (a damaged block
// of the file most often shows as a garbled name, and skipping it would silently lose the value).
// A member absent from the file or written as null keeps the value of a freshly constructed
// record, which is how files of an older, smaller record load.

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/DateTimeText.h"
#include "persistence/Nrbf.h"
#include "rulecore/Enums.h"
#include "run/RecordWalk.h"

namespace nrbf {

// The assembly our record classes are said to live in, and the system one of int, float, bool.
inline constexpr std::string_view kGameLibrary =
    "ReelDebt, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The class name of a record type; specialised for every saved record (persistence/SaveRecords.h).
template <typename T>
struct RecordName;

template <typename T>
concept GraphRecord = SavedRecord<T> && requires {
    RecordName<T>::value;
};

using record_walk::HeldType;
using record_walk::IsDictionary;
using record_walk::IsList;
using record_walk::IsOwned;

// A value written in place: no object of its own.
template <typename T>
constexpr bool kInline = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                         std::is_enum_v<T> || std::is_same_v<T, engine::LocalDateTime>;

template <typename T>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return PrimitiveType::Boolean;
    } else if constexpr (std::is_same_v<T, float>) {
        return PrimitiveType::Single;
    } else if constexpr (std::is_same_v<T, engine::LocalDateTime>) {
        return PrimitiveType::DateTime;
    } else {
        static_assert(std::is_same_v<T, int32_t> || std::is_enum_v<T>, "no primitive for this type");
        return PrimitiveType::Int32;
    }
}

// The assembly-qualified name of a type argument ("System.Int32, mscorlib, ...", "Item, ReelDebt, ...").
template <typename T>
std::string TypeArgument() {
    using E = HeldType<T>;
    if constexpr (std::is_same_v<E, bool>) {
        return "System.Boolean, " + std::string(kSystemLibrary);
    } else if constexpr (std::is_same_v<E, int32_t>) {
        return "System.Int32, " + std::string(kSystemLibrary);
    } else if constexpr (std::is_same_v<E, float>) {
        return "System.Single, " + std::string(kSystemLibrary);
    } else if constexpr (std::is_enum_v<E>) {
        return std::string(EnumTypeName<E>()) + ", " + std::string(kGameLibrary);
    } else {
        return std::string(RecordName<E>::value) + ", " + std::string(kGameLibrary);
    }
}

template <typename K, typename V>
std::string PairName() {
    return "System.Collections.Generic.KeyValuePair`2[[" + TypeArgument<K>() + "],[" + TypeArgument<V>() +
           "]]";
}

template <typename T>
std::string ClassName() {
    using E = HeldType<T>;
    if constexpr (IsList<E>::value) {
        return "System.Collections.Generic.List`1[[" + TypeArgument<typename E::value_type>() + "]]";
    } else if constexpr (IsDictionary<E>::value) {
        return "System.Collections.Generic.Dictionary`2[[" + TypeArgument<typename E::key_type>() + "],[" +
               TypeArgument<typename E::mapped_type>() + "]]";
    } else {
        static_assert(GraphRecord<E>, "no class for this type");
        return std::string(RecordName<E>::value);
    }
}

// How a member of type T is declared in its class record. Our classes' library is always the
// stream's first object after the root, id kLibraryId.
inline constexpr int32_t kLibraryId = 2;

template <typename T>
MemberType MemberTypeOf() {
    using E = HeldType<T>;
    if constexpr (kInline<E>) {
        return MemberType::Primitive(PrimitiveOf<E>());
    } else if constexpr (IsList<E>::value || IsDictionary<E>::value) {
        return MemberType::SystemClass(ClassName<E>());
    } else {
        return MemberType::Class(ClassName<E>(), kLibraryId);
    }
}

// How the elements of a list of E are declared in its array, and the array's class name where
// the elements are records.
template <typename E>
MemberType ElementTypeOf() {
    using Item = HeldType<E>;
    if constexpr (kInline<Item>) {
        return MemberType::Primitive(PrimitiveOf<Item>());
    } else {
        return MemberType::Class(std::string(RecordName<Item>::value), kLibraryId);
    }
}

template <typename E>
std::string RecordArrayName() {
    return std::string(RecordName<HeldType<E>>::value) + "[]";
}

// The class shapes, built once per type.
template <typename T>
const ClassShape& ShapeOf() {
    static const ClassShape shape = [] {
        ClassShape s;
        s.name = ClassName<T>();
        const auto add = [&s](std::string name, MemberType type) {
            s.memberNames.push_back(std::move(name));
            s.memberTypes.push_back(std::move(type));
        };
        if constexpr (IsList<T>::value) {
            using E = HeldType<typename T::value_type>;
            if constexpr (kInline<E>) {
                add("_items", MemberType::PrimitiveArray(PrimitiveOf<E>()));
            } else {
                add("_items", MemberType::Class(RecordArrayName<E>(), kLibraryId));
            }
            add("_size", MemberType::Primitive(PrimitiveType::Int32));
            add("_version", MemberType::Primitive(PrimitiveType::Int32));
        } else if constexpr (IsDictionary<T>::value) {
            add("Version", MemberType::Primitive(PrimitiveType::Int32));
            add("HashSize", MemberType::Primitive(PrimitiveType::Int32));
            add("KeyValuePairs",
                MemberType::SystemClass(PairName<typename T::key_type, typename T::mapped_type>() + "[]"));
        } else {
            s.libraryId = kLibraryId;
            T sample{};
            record_walk::WriteMembers(sample, [&add](std::string_view name, const auto& member) {
                add(std::string(name), MemberTypeOf<std::remove_cvref_t<decltype(member)>>());
            });
        }
        return s;
    }();
    return shape;
}

template <typename K, typename V>
const ClassShape& PairShape() {
    static_assert(kInline<K> && kInline<V>, "dictionary keys and values are written in place");
    static const ClassShape shape{
        PairName<K, V>(),
        {"key", "value"},
        {MemberType::Primitive(PrimitiveOf<K>()), MemberType::Primitive(PrimitiveOf<V>())},
        0};
    return shape;
}

// Every class name a graph of root type T may hold: the parser refuses all others.
template <typename T>
void CollectClasses(std::set<std::string, std::less<>>& names) {
    using E = HeldType<T>;
    if constexpr (kInline<E>) {
        return;
    } else {
        if (!names.insert(ClassName<E>()).second) return;
        if constexpr (IsList<E>::value) {
            using Item = HeldType<typename E::value_type>;
            if constexpr (!kInline<Item>) names.insert(RecordArrayName<Item>());
            CollectClasses<Item>(names);
        } else if constexpr (IsDictionary<E>::value) {
            const std::string pair = PairName<typename E::key_type, typename E::mapped_type>();
            names.insert(pair);
            names.insert(pair + "[]");
        } else {
            E sample{};
            record_walk::WriteMembers(sample, [&names](std::string_view, const auto& member) {
                CollectClasses<std::remove_cvref_t<decltype(member)>>(names);
            });
        }
    }
}

template <typename T>
const std::set<std::string, std::less<>>& ClassesOf() {
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> collected;
        CollectClasses<T>(collected);
        return collected;
    }();
    return names;
}

// ---- Writing --------------------------------------------------------------------------------

class GraphWriter {
public:
    explicit GraphWriter(std::vector<uint8_t>& out) : writer_(out) {}

    // The whole stream: header, library, the root record, every object it refers to (in the
    // order they were referred to), the end-of-message record.
    template <GraphRecord T>
    void WriteStream(const T& root) {
        const int32_t rootId = writer_.NextId();
        const int32_t library = writer_.NextId();
        writer_.Header(rootId);
        writer_.Library(library, kGameLibrary);
        WriteObject(rootId, root);
        while (!pending_.empty()) {
            auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
        }
        writer_.MessageEnd();
    }

private:
    template <typename T>
    void WriteInline(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            writer_.Boolean(value);
        } else if constexpr (std::is_same_v<T, float>) {
            writer_.Single(value);
        } else if constexpr (std::is_same_v<T, engine::LocalDateTime>) {
            writer_.DateTime(static_cast<uint64_t>(engine::ToTicks(value)) | kDateTimeLocal);
        } else if constexpr (std::is_enum_v<T>) {
            writer_.Int32(static_cast<int32_t>(value));
        } else {
            writer_.Int32(value);
        }
    }

    // A member or element that is an object of its own: a reference now, the object later.
    template <typename T>
    void WriteMember(const T& value) {
        if constexpr (kInline<T>) {
            WriteInline(value);
        } else if constexpr (IsOwned<T>::value) {
            if (!value) {
                writer_.Null();
                return;
            }
            WriteMember(*value);
        } else {
            const int32_t id = writer_.NextId();
            writer_.Reference(id);
            pending_.push_back([this, id, &value] { WriteObject(id, value); });
        }
    }

    template <typename T>
    void WriteObject(int32_t id, const T& value) {
        writer_.ClassRecord(id, ShapeOf<T>());
        if constexpr (IsList<T>::value) {
            const int32_t items = writer_.NextId();
            writer_.Reference(items);
            writer_.Int32(static_cast<int32_t>(value.size()));
            writer_.Int32(0);  // _version
            pending_.push_back([this, items, &value] { WriteItems(items, value); });
        } else if constexpr (IsDictionary<T>::value) {
            const int32_t pairs = writer_.NextId();
            writer_.Int32(0);  // Version
            writer_.Int32(static_cast<int32_t>(value.size()));
            writer_.Reference(pairs);
            pending_.push_back([this, pairs, &value] { WritePairs(pairs, value); });
        } else {
            // Through a named pointer: clang takes a bare `this` used only in a template call for unused.
            GraphWriter* self = this;
            record_walk::WriteMembers(
                value, [self](std::string_view, const auto& member) { self->WriteMember(member); });
        }
    }

    template <typename E>
    void WriteItems(int32_t id, const std::vector<E>& list) {
        using Item = HeldType<E>;
        const auto length = static_cast<int32_t>(list.size());
        if constexpr (kInline<Item>) {
            writer_.PrimitiveArray(id, PrimitiveOf<Item>(), length);
            for (const E& element : list) WriteInline(element);
        } else {
            writer_.ClassArray(id, ElementTypeOf<E>(), length);
            for (const E& element : list) WriteMember(element);
        }
    }

    template <typename K, typename V>
    void WritePairs(int32_t id, const std::map<K, V>& map) {
        writer_.ClassArray(id, MemberType::SystemClass(PairName<K, V>()), static_cast<int32_t>(map.size()));
        for (const auto& [key, mapped] : map) {
            writer_.ClassRecord(writer_.NextId(), PairShape<K, V>());
            WriteInline(key);
            WriteInline(mapped);
        }
    }

    Writer writer_;
    std::deque<std::function<void()>> pending_;
};

// ---- Reading --------------------------------------------------------------------------------

class GraphReader {
public:
    explicit GraphReader(const Graph& graph) : graph_(graph) {}

    template <GraphRecord T>
    bool ReadRoot(T& out) {
        return ReadObject(graph_.rootId, out, "record");
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& path, std::string_view problem) {
        if (error_.empty()) error_ = path + " " + std::string(problem);
        return false;
    }

    // The object behind an id, used at most once in the whole graph.
    const Object* Take(int32_t id, const std::string& path) {
        const Object* object = graph_.Find(id);
        if (!object) {
            Fail(path, "refers to no object");
            return nullptr;
        }
        if (!used_.insert(id).second) {
            Fail(path, "refers to an object already used");
            return nullptr;
        }
        return object;
    }

    template <typename T>
    bool ReadInline(const Value& value, T& out, const std::string& path) {
        constexpr PrimitiveType expected = PrimitiveOf<T>();
        if (value.kind != Value::Kind::Primitive || value.type != expected)
            return Fail(path, "has the wrong type");
        if constexpr (std::is_same_v<T, bool>) {
            out = value.boolean;
        } else if constexpr (std::is_same_v<T, float>) {
            if (!std::isfinite(value.single)) return Fail(path, "is not a finite number");
            out = value.single;
        } else if constexpr (std::is_same_v<T, engine::LocalDateTime>) {
            const auto read = engine::FromTicks(static_cast<int64_t>(value.dateTime & kDateTimeTicksMask));
            if (!read) return Fail(path, "is no date");
            out = *read;
        } else if constexpr (std::is_enum_v<T>) {
            if (!IsKnownEnumValue<T>(value.int32))
                return Fail(path, "is no " + std::string(EnumTypeName<T>()));
            out = static_cast<T>(value.int32);
        } else {
            out = value.int32;
        }
        return true;
    }

    template <typename T>
    bool ReadMember(const Value& value, T& out, const std::string& path) {
        if constexpr (kInline<T>) {
            return ReadInline(value, out, path);
        } else {
            // Null keeps the fresh record's value: a collection comes back empty, not missing.
            if (value.kind == Value::Kind::Null) return true;
            if (value.kind != Value::Kind::Reference) return Fail(path, "has the wrong type");
            return ReadObject(value.id, out, path);
        }
    }

    const Value* MemberOf(const Object& object, std::string_view name) {
        for (size_t i = 0; i < object.shape->memberNames.size(); ++i) {
            if (object.shape->memberNames[i] == name) return &object.values[i];
        }
        return nullptr;
    }

    template <typename T>
    bool ReadObject(int32_t id, T& out, const std::string& path) {
        const Object* object = Take(id, path);
        if (!object) return false;
        if (object->kind != Object::Kind::Class || object->shape->name != ShapeOf<T>().name) {
            return Fail(path, "is not a " + ShapeOf<T>().name);
        }
        // Each member the record knows must have exactly its declared type; a name given twice
        // could make the same field mean two things.
        const ClassShape& expected = ShapeOf<T>();
        const ClassShape& found = *object->shape;
        for (size_t i = 0; i < found.memberNames.size(); ++i) {
            for (size_t j = i + 1; j < found.memberNames.size(); ++j) {
                if (found.memberNames[i] == found.memberNames[j]) return Fail(path, "names a member twice");
            }
            size_t k = 0;
            while (k < expected.memberNames.size() && expected.memberNames[k] != found.memberNames[i]) ++k;
            if (k == expected.memberNames.size())
                return Fail(path, "has an unknown member " + found.memberNames[i]);
            if (!expected.memberTypes[k].SameAs(found.memberTypes[i])) {
                return Fail(path + "." + found.memberNames[i], "has the wrong type");
            }
        }
        if constexpr (IsList<T>::value) {
            return ReadList(*object, out, path);
        } else if constexpr (IsDictionary<T>::value) {
            return ReadMap(*object, out, path);
        } else {
            return record_walk::ReadMembers(
                out, path, [this, object](std::string_view name) { return MemberOf(*object, name); },
                [this](const Value& value, auto& member, const std::string& memberPath) {
                    return ReadMember(value, member, memberPath);
                });
        }
    }

    const Object* TakeArray(const Object& owner, std::string_view member, const MemberType& elementType,
                            const std::string& path) {
        const Value* items = MemberOf(owner, member);
        if (!items || items->kind != Value::Kind::Reference) return nullptr;
        const Object* array = Take(items->id, path);
        if (!array) return nullptr;
        if (array->kind != Object::Kind::Array || !array->elementType.SameAs(elementType)) {
            Fail(path, "holds an array of the wrong type");
            return nullptr;
        }
        return array;
    }

    template <typename E>
    bool ReadList(const Object& object, std::vector<E>& out, const std::string& path) {
        using Item = HeldType<E>;
        const Value* size = MemberOf(object, "_size");
        const Value* items = MemberOf(object, "_items");
        if (!size || !items) return Fail(path, "is a list without its items");
        if (items->kind == Value::Kind::Null) {
            if (size->int32 != 0) return Fail(path, "has items but no array");
            out.clear();
            return true;
        }
        const Object* array = TakeArray(object, "_items", ElementTypeOf<E>(), path);
        if (!array) return Fail(path, "has no item array");
        // The array may be longer than the list (spare capacity); never shorter.
        if (size->int32 < 0 || static_cast<size_t>(size->int32) > array->values.size()) {
            return Fail(path, "has more items than its array");
        }
        out.clear();
        out.reserve(static_cast<size_t>(size->int32));
        for (int32_t i = 0; i < size->int32; ++i) {
            const std::string elementPath = record_walk::ElementPath(path, static_cast<size_t>(i));
            const Value& value = array->values[static_cast<size_t>(i)];
            // An owned instance that is missing would be dereferenced by every rule.
            if (!kInline<Item> && value.kind != Value::Kind::Reference) return Fail(elementPath, "is null");
            const bool read = record_walk::AppendElement(out, [&](Item& element) {
                if constexpr (kInline<Item>) {
                    return ReadInline(value, element, elementPath);
                } else {
                    return ReadObject(value.id, element, elementPath);
                }
            });
            if (!read) return false;
        }
        return true;
    }

    template <typename K, typename V>
    bool ReadMap(const Object& object, std::map<K, V>& out, const std::string& path) {
        out.clear();
        const Value* pairsValue = MemberOf(object, "KeyValuePairs");
        if (!pairsValue || pairsValue->kind == Value::Kind::Null) return true;  // an empty dictionary
        const Object* pairs =
            TakeArray(object, "KeyValuePairs", MemberType::SystemClass(PairName<K, V>()), path);
        if (!pairs) return Fail(path, "has no pair array");
        for (size_t i = 0; i < pairs->values.size(); ++i) {
            const std::string pairPath = record_walk::ElementPath(path, i);
            const Value& value = pairs->values[i];
            if (value.kind != Value::Kind::Reference) return Fail(pairPath, "is null");
            const Object* pair = Take(value.id, pairPath);
            if (!pair) return false;
            if (pair->kind != Object::Kind::Class || pair->shape->name != PairShape<K, V>().name) {
                return Fail(pairPath, "is not a key and value");
            }
            const Value* key = MemberOf(*pair, "key");
            const Value* mapped = MemberOf(*pair, "value");
            if (!key || !mapped) return Fail(pairPath, "lacks its key or value");
            K k{};
            V v{};
            if (!ReadInline(*key, k, pairPath + ".key") || !ReadInline(*mapped, v, pairPath + ".value"))
                return false;
            if (!out.emplace(k, v).second) return Fail(pairPath, "repeats a key");
        }
        return true;
    }

    const Graph& graph_;
    std::unordered_set<int32_t> used_;
    std::string error_;
};

}  // namespace nrbf
