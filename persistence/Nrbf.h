#pragma once
// The .NET Remoting Binary Format ([MS-NRBF]), the object-graph format of the save files: the
// records a stream is made of, a writer that emits them, and a parser that turns untrusted bytes
// into a small graph of objects. Nothing here knows the game's records; persistence/RecordGraph.h
// maps those onto it.
//
// Only the standard record layout is written, so any reader of the format can read our files. The
// parser accepts a deliberately small part of the format (see Limits) and every count and length
// in it is checked against the bytes actually left, so a damaged or hostile stream ends in an
// error, never in a crash, a hang or a huge allocation.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive types our records use; the format knows more (Byte, Double, Decimal, ...), which
// the parser refuses.
enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Int32 = 8,
    Single = 11,
    DateTime = 13,
};

// A member's declared type: the binary type plus, where it has one, the primitive type
// (Primitive, PrimitiveArray) or the class name (SystemClass, Class).
struct MemberType {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    int32_t libraryId = 0;  // Class only; which library record names its assembly

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, 0}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, {}, std::move(name), 0};
    }
    static MemberType Class(std::string name, int32_t library) {
        return {BinaryType::Class, {}, std::move(name), library};
    }
    // Same type, whatever library id the stream gave the class's assembly.
    bool SameAs(const MemberType& other) const {
        return binary == other.binary && primitive == other.primitive && className == other.className;
    }
};

// What a class record describes: its name, its members' names and types in order, and the
// library it belongs to (empty for a system class).
struct ClassShape {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
    int32_t libraryId = 0;  // 0: a system class (SystemClassWithMembersAndTypes)
};

// DateTime's 64 bits: ticks in the low 62, the kind in the top 2 (1 = UTC, 2 = local).
constexpr uint64_t kDateTimeTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kDateTimeLocal = uint64_t{2} << 62;

// Emits a stream record by record into a byte buffer. The caller decides the graph's shape; the
// writer only knows the records. Object ids are handed out by NextId, from 1.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

    int32_t NextId() { return nextId_++; }

    void Header(int32_t rootId);
    void Library(int32_t id, std::string_view name);
    // A class record: the first record of a shape's name carries the shape (with member types),
    // every later one refers back to it (ClassWithId). The member values follow, written by the
    // caller in the shape's order.
    void ClassRecord(int32_t id, const ClassShape& shape);
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    void Int32(int32_t value);
    void Single(float value);
    void DateTime(uint64_t raw);
    void Reference(int32_t id);
    void Null();
    // A single-dimension array of primitives; the values follow (Int32, Single, ...).
    void PrimitiveArray(int32_t id, PrimitiveType type, int32_t length);
    // A single-dimension array of class or system-class elements; the elements follow as
    // references, nulls or inline class records.
    void ClassArray(int32_t id, const MemberType& elementType, int32_t length);
    void String(int32_t id, std::string_view value);
    void MessageEnd();

private:
    void Byte(uint8_t value) { out_.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Raw32(uint32_t value);
    void LengthPrefixed(std::string_view text);
    void TypeInfo(const MemberType& type);

    std::vector<uint8_t>& out_;
    int32_t nextId_ = 1;
    std::map<std::string, int32_t, std::less<>> shapeIds_;  // class name -> first record's id
};

// A member value or array element as the parser found it.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    union {
        bool boolean;
        int32_t int32;
        float single;
        uint64_t dateTime;  // raw 64 bits, ticks and kind
        int32_t id;         // Reference
    };
    Value() : int32(0) {}
};

struct Object {
    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    std::shared_ptr<const ClassShape> shape;  // Class
    MemberType elementType;                   // Array
    std::vector<Value> values;                // Class: one per member; Array: the elements
    std::string text;                         // String
};

struct Graph {
    int32_t rootId = 0;
    std::unordered_map<int32_t, Object> objects;
    std::unordered_map<int32_t, std::string> libraries;

    const Object* Find(int32_t id) const {
        const auto found = objects.find(id);
        return found == objects.end() ? nullptr : &found->second;
    }
};

struct Limits {
    // Which class names may appear (class records and member types); everything else is refused.
    std::function<bool(std::string_view name)> allowClass;
    bool allowStrings = false;      // BinaryObjectString records
    size_t maxDepth = 16;           // inline records nested in one another
    size_t maxMembers = 64;         // members of one class
    size_t maxNameLength = 1024;    // bytes of a class, member or library name
    size_t maxStringLength = 4096;  // bytes of a string object
};

struct ParseResult {
    std::optional<Graph> graph;
    std::string error;  // why there is none
};

// Reads one stream: the header, records up to the end-of-message record, and nothing after it
// (padding or an old tail behind the stream are never looked at).
ParseResult Parse(std::span<const uint8_t> bytes, const Limits& limits);

}  // namespace nrbf
