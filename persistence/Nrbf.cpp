/*
 * Turns object graphs into a stream of binary records and back. The writing half appends to the
 * caller's buffer and checks nothing, so the caller keeps the order: Header first, Library before
 * the classes that name it, values straight after their class or array record, MessageEnd last.
 * The reading half is one forward pass: ReadStream takes the top-level records, ObjectRecord picks
 * the reader for each, and Members and Elements go through ValueRecord for whatever is nested.
 * Finished objects land in one flat table and point to each other by id. The first failure ends
 * the pass, and only its message comes back.
 */
#include "persistence/Nrbf.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace nrbf {

// ---- Writer ---------------------------------------------------------------------------------

void Writer::Raw32(uint32_t value) {
    // Low byte first, whatever the byte order of the machine: 0x01020304 goes out as 04 03 02 01.
    // Parser::Raw32 puts it together the same way.
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(value >> shift));
}

void Writer::Int32(int32_t value) {
    Raw32(static_cast<uint32_t>(value));
}

void Writer::Single(float value) {
    Raw32(std::bit_cast<uint32_t>(value));
}

// Two 32-bit halves, low one first, which gives the same bytes as one little-endian 64-bit value.
// The kind bits at the top go through untouched.
void Writer::DateTime(uint64_t raw) {
    Raw32(static_cast<uint32_t>(raw));
    Raw32(static_cast<uint32_t>(raw >> 32));
}

// The length in 7-bit groups, low group first, the top bit marking that another follows.
void Writer::LengthPrefixed(std::string_view text) {
    // A length of 300 (binary 10 0101100) becomes AC 02: the low seven bits 0x2C with the top bit
    // set, then 300 >> 7 = 2. Lengths up to 127 take one byte, and an empty text is a single 0
    // byte.
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        Byte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    out_.insert(out_.end(), text.begin(), text.end());
}

void Writer::Header(int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    // The root's id is needed before the root is written, so the caller has to reserve it first.
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
}

// Has to come before any record that carries this id, because the parser looks library ids up as
// it meets them.
void Writer::Library(int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(id);
    LengthPrefixed(name);
}

// The extra data behind a binary type byte; kinds that fall to the default have none.
// Parser::TypeInfo reads the same fields in the same order, so the two must change together.
void Writer::TypeInfo(const MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            LengthPrefixed(type.className);
            break;
        case BinaryType::Class:
            LengthPrefixed(type.className);
            Int32(type.libraryId);
            break;
        default:
            break;
    }
}

void Writer::ClassRecord(int32_t id, const ClassShape& shape) {
    // Shapes are told apart by name alone. A second shape with the same name but other members
    // would be written as a reference to the first, and its values would then be read by the wrong
    // layout.
    const auto known = shapeIds_.find(shape.name);
    if (known != shapeIds_.end()) {
        Record(RecordType::ClassWithId);
        Int32(id);
        Int32(known->second);
        return;
    }
    // This record's id is what later records of the same class give as their metadata id.
    shapeIds_.emplace(shape.name, id);
    Record(shape.libraryId == 0 ? RecordType::SystemClassWithMembersAndTypes
                                : RecordType::ClassWithMembersAndTypes);
    Int32(id);
    LengthPrefixed(shape.name);
    Int32(static_cast<int32_t>(shape.memberNames.size()));
    for (const std::string& name : shape.memberNames) LengthPrefixed(name);
    // All the type bytes come before any of the extra data, so these two loops cannot be merged.
    // An Int32 member followed by a system class member gives 00 03, then 08, then the class name.
    for (const MemberType& type : shape.memberTypes) Byte(static_cast<uint8_t>(type.binary));
    for (const MemberType& type : shape.memberTypes) TypeInfo(type);
    // Only the record type with a library has this trailing field; for a system class the member
    // values start here.
    if (shape.libraryId != 0) Int32(shape.libraryId);
}

// The object may come later in the stream: nothing is looked up here, and the parser keeps the
// bare id too.
void Writer::Reference(int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

void Writer::Null() {
    Record(RecordType::ObjectNull);
}

// Length first, then the element type; ClassArray has them after its own shape and rank fields.
// Exactly `length` values must follow, since nothing marks the end of the array.
void Writer::PrimitiveArray(int32_t id, PrimitiveType type, int32_t length) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(id);
    Int32(length);
    Byte(static_cast<uint8_t>(type));
}

void Writer::ClassArray(int32_t id, const MemberType& elementType, int32_t length) {
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(0);   // single-dimension
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<uint8_t>(elementType.binary));
    TypeInfo(elementType);
}

void Writer::String(int32_t id, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(id);
    LengthPrefixed(value);
}

void Writer::MessageEnd() {
    Record(RecordType::MessageEnd);
}

// ---- Parser ---------------------------------------------------------------------------------

namespace {

// The 0 for a type without a case doubles as the mark of an unsupported one, which
// IsKnownPrimitive relies on. A new primitive type needs a case here as well as in
// Parser::Primitive.
size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return 1;
        case PrimitiveType::Int32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::None:
            break;
    }
    return 0;
}

bool IsKnownPrimitive(uint8_t code) {
    // The enumeration has a fixed underlying type, so casting an arbitrary byte is well defined;
    // an unlisted code simply matches no case.
    return PrimitiveSize(static_cast<PrimitiveType>(code)) != 0;
}

// Every reading method returns false on failure, and its caller passes that straight up. Both
// constructor arguments are only referred to, so they must outlive the parser.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const Limits& limits) : bytes_(bytes), limits_(limits) {}

    ParseResult Run() {
        ParseResult result;
        if (!ReadStream()) {
            result.error = error_.empty() ? "damaged stream" : error_;
            return result;
        }
        // Moves the graph out, so one Parser serves one Run. On failure the result carries no
        // graph, not even the part already read.
        result.graph = std::move(graph_);
        return result;
    }

private:
    bool Fail(std::string message) {
        // Keeps the first message, the one closest to the cause. The position is the read cursor,
        // which usually stands just behind the value that was refused.
        if (error_.empty()) error_ = std::move(message) + " at byte " + std::to_string(at_);
        return false;
    }

    // Cannot wrap below zero: each read compares against the bytes left before it moves at_.
    size_t Left() const { return bytes_.size() - at_; }

    bool Byte(uint8_t& out) {
        if (Left() < 1) return Fail("unexpected end");
        out = bytes_[at_++];
        return true;
    }

    bool Raw32(uint32_t& out) {
        if (Left() < 4) return Fail("unexpected end");
        // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would
        // be shifted into the sign bit. The bytes 2C 01 00 00 give 300.
        out = uint32_t{bytes_[at_]} | uint32_t{bytes_[at_ + 1]} << 8 | uint32_t{bytes_[at_ + 2]} << 16 |
              uint32_t{bytes_[at_ + 3]} << 24;
        at_ += 4;
        return true;
    }

    bool Int32(int32_t& out) {
        uint32_t raw = 0;
        if (!Raw32(raw)) return false;
        out = static_cast<int32_t>(raw);
        return true;
    }

    // A count that must be at least 0 and, since each counted thing takes at least a byte, no
    // more than the bytes left: this is what keeps every allocation within the file's size.
    bool Count(int32_t& out, const char* what) {
        if (!Int32(out)) return false;
        if (out < 0 || static_cast<size_t>(out) > Left()) return Fail(std::string("impossible ") + what);
        return true;
    }

    bool LengthPrefixed(std::string& out, size_t maxLength) {
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            // The fifth byte starts at bit 28 and may only use its low three bits, so a length
            // stays below 2^31. The mask also covers the continuation bit, which ends the loop
            // here at the latest.
            if (group == 4 && (b & 0xF8) != 0) return Fail("length prefix too long");
            length |= uint32_t{b & 0x7Fu} << (7 * group);
            if ((b & 0x80) == 0) break;
        }
        // The second test is needed even under the limit: the text is copied straight from the
        // buffer, so its whole length must lie inside it.
        if (length > maxLength || length > Left()) return Fail("impossible text length");
        out.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return true;
    }

    bool Name(std::string& out) { return LengthPrefixed(out, limits_.maxNameLength); }

    bool AllowedClass(const std::string& name) {
        // Without an allowClass function every class is refused; calling an empty std::function
        // would throw instead.
        if (limits_.allowClass && limits_.allowClass(name)) return true;
        // The name comes from the file: shown only when it is plain text, and never at length.
        const bool printable = name.size() <= 120 && std::all_of(name.begin(), name.end(), [](char c) {
                                   return c >= 0x20 && c < 0x7F;
                               });
        return Fail(printable ? "unexpected class \"" + name + "\"" : std::string("unexpected class"));
    }

    bool Primitive(PrimitiveType type, Value& out) {
        out.kind = Value::Kind::Primitive;
        out.type = type;
        switch (type) {
            case PrimitiveType::Boolean: {
                uint8_t b = 0;
                if (!Byte(b)) return false;
                // Only 0 and 1 are accepted, so a shifted or damaged stream is noticed here
                // instead of reading as true.
                if (b > 1) return Fail("flag that is neither true nor false");
                out.boolean = b == 1;
                return true;
            }
            case PrimitiveType::Int32:
                return Int32(out.int32);
            case PrimitiveType::Single: {
                uint32_t raw = 0;
                if (!Raw32(raw)) return false;
                // NaN and infinity pass at this level; GraphReader::ReadInline refuses them.
                out.single = std::bit_cast<float>(raw);
                return true;
            }
            case PrimitiveType::DateTime: {
                uint32_t low = 0, high = 0;
                if (!Raw32(low) || !Raw32(high)) return false;
                out.dateTime = uint64_t{high} << 32 | low;
                return true;
            }
            case PrimitiveType::None:
                break;
        }
        return Fail("unsupported primitive type");
    }

    bool PrimitiveCode(PrimitiveType& out) {
        uint8_t code = 0;
        if (!Byte(code)) return false;
        // Checked before the cast, so a declared primitive type that gets past here has a size
        // above 0 and a case in Primitive.
        if (!IsKnownPrimitive(code)) return Fail("unsupported primitive type " + std::to_string(code));
        out = static_cast<PrimitiveType>(code);
        return true;
    }

    bool TypeInfo(MemberType& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return PrimitiveCode(type.primitive);
            case BinaryType::SystemClass:
                return Name(type.className) && AllowedClass(type.className);
            case BinaryType::Class:
                if (!Name(type.className) || !AllowedClass(type.className)) return false;
                if (!Int32(type.libraryId)) return false;
                // Only libraries already read count, so a library record must stand before the
                // first use of its id.
                if (!graph_.libraries.contains(type.libraryId)) return Fail("unknown library");
                return true;
            case BinaryType::String:
                if (!limits_.allowStrings) return Fail("unexpected string member");
                return true;
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
        return Fail("unsupported member type");
    }

    bool NewId(int32_t& id) {
        if (!Int32(id)) return false;
        // Also refuses id 0, with the same message. The id is taken before the object's body is
        // read, so a nested object cannot claim the id of the one around it, and the later emplace
        // into graph_.objects finds the slot free.
        if (id == 0 || !ids_.insert(id).second) return Fail("object id used twice");
        return true;
    }

    // ClassWithMembersAndTypes / SystemClassWithMembersAndTypes.
    bool ClassWithTypes(bool system, size_t depth, int32_t& id) {
        if (!NewId(id)) return false;
        auto shape = std::make_shared<ClassShape>();
        if (!Name(shape->name) || !AllowedClass(shape->name)) return false;
        int32_t count = 0;
        if (!Count(count, "member count")) return false;
        // Count only ties the number to the bytes left, while each name and type takes far more
        // memory than one byte; this second bound has to come before the resizes.
        if (static_cast<size_t>(count) > limits_.maxMembers) return Fail("too many members");
        shape->memberNames.resize(static_cast<size_t>(count));
        shape->memberTypes.resize(static_cast<size_t>(count));
        for (std::string& name : shape->memberNames) {
            if (!Name(name)) return false;
        }
        for (MemberType& type : shape->memberTypes) {
            uint8_t code = 0;
            if (!Byte(code)) return false;
            if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type");
            type.binary = static_cast<BinaryType>(code);
        }
        // A second pass, because the extra data starts only after the type bytes of all members.
        for (MemberType& type : shape->memberTypes) {
            if (!TypeInfo(type)) return false;
        }
        if (!system) {
            if (!Int32(shape->libraryId)) return false;
            if (!graph_.libraries.contains(shape->libraryId)) return Fail("unknown library");
        }
        // Registered before the members are read, so that an object nested in this one can already
        // refer to the shape by ClassWithId.
        shapes_[id] = shape;
        return Members(id, std::move(shape), depth);
    }

    bool ClassWithId(size_t depth, int32_t& id) {
        int32_t metadataId = 0;
        if (!NewId(id) || !Int32(metadataId)) return false;
        // Only records that carried a shape are found here. The id of an object that was itself
        // written as ClassWithId does not work as a metadata id.
        const auto shape = shapes_.find(metadataId);
        if (shape == shapes_.end()) return Fail("class refers to no earlier class");
        return Members(id, shape->second, depth);
    }

    bool Members(int32_t id, std::shared_ptr<const ClassShape> shape, size_t depth) {
        Object object;
        object.kind = Object::Kind::Class;
        object.values.resize(shape->memberTypes.size());
        for (size_t i = 0; i < shape->memberTypes.size(); ++i) {
            const MemberType& type = shape->memberTypes[i];
            if (type.binary == BinaryType::Primitive) {
                if (!Primitive(type.primitive, object.values[i])) return false;
            } else {
                int32_t nulls = 0;
                // False because a null run is only valid in an array; each member has a value
                // record of its own.
                if (!ValueRecord(depth + 1, object.values[i], nulls, false)) return false;
            }
        }
        // Moved only after the loop, which still reads the types through this pointer. The object
        // joins the graph last, after any objects nested in it.
        object.shape = std::move(shape);
        graph_.objects.emplace(id, std::move(object));
        return true;
    }

    bool Elements(Object& array, int32_t length, size_t depth) {
        // Elements are at least a byte each, null runs aside; `length` was checked against the
        // bytes left, so this allocation is bounded by the file.
        array.values.resize(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i) {
            Value& element = array.values[static_cast<size_t>(i)];
            if (array.elementType.binary == BinaryType::Primitive) {
                if (!Primitive(array.elementType.primitive, element)) return false;
                continue;
            }
            // Stays 0 for a reference, an inline object or a single null, which each fill one
            // slot.
            int32_t nulls = 0;
            if (!ValueRecord(depth + 1, element, nulls, true)) return false;
            if (nulls > 0) {
                // Compared with the slots left instead of adding to i, which could overflow. With
                // length 10, a run of 4 at i = 3 covers slots 3 to 6: i becomes 6 and the loop
                // goes on at 7.
                if (nulls > length - i) return Fail("null run past the end of an array");
                i += nulls - 1;  // the slots are already null
            }
        }
        return true;
    }

    bool BinaryArray(size_t depth, int32_t& id) {
        if (!NewId(id)) return false;
        uint8_t shape = 0;
        int32_t rank = 0, length = 0;
        if (!Byte(shape) || !Int32(rank)) return false;
        if (shape != 0 || rank != 1) return Fail("only single-dimension arrays are read");
        if (!Count(length, "array length")) return false;
        Object array;
        array.kind = Object::Kind::Array;
        uint8_t code = 0;
        if (!Byte(code)) return false;
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown element type");
        array.elementType.binary = static_cast<BinaryType>(code);
        if (!TypeInfo(array.elementType)) return false;
        // TypeInfo lets this type through because it is valid for a class member, such as a list's
        // "_items"; arrays of arrays are refused here.
        if (array.elementType.binary == BinaryType::PrimitiveArray) return Fail("unsupported element type");
        if (!Elements(array, length, depth)) return false;
        graph_.objects.emplace(id, std::move(array));
        return true;
    }

    bool ArraySinglePrimitive(int32_t& id) {
        if (!NewId(id)) return false;
        int32_t length = 0;
        Object array;
        array.kind = Object::Kind::Array;
        array.elementType.binary = BinaryType::Primitive;
        if (!Count(length, "array length") || !PrimitiveCode(array.elementType.primitive)) return false;
        // Count assumed one byte per element, and here the real size is known. With 150 bytes
        // left, 100 Int32 values pass Count but need 400 bytes, so they fail before anything is
        // allocated.
        if (static_cast<size_t>(length) * PrimitiveSize(array.elementType.primitive) > Left()) {
            return Fail("impossible array length");
        }
        // The depth does not matter here, since primitive elements never reach ValueRecord.
        if (!Elements(array, length, 0)) return false;
        graph_.objects.emplace(id, std::move(array));
        return true;
    }

    bool StringObject(int32_t& id) {
        if (!limits_.allowStrings) return Fail("unexpected string");
        if (!NewId(id)) return false;
        Object text;
        text.kind = Object::Kind::String;
        if (!LengthPrefixed(text.text, limits_.maxStringLength)) return false;
        graph_.objects.emplace(id, std::move(text));
        return true;
    }

    bool LibraryRecord() {
        int32_t id = 0;
        std::string name;
        if (!Int32(id) || !Name(name)) return false;
        if (!graph_.libraries.emplace(id, std::move(name)).second) return Fail("library id used twice");
        return true;
    }

    // An object record (or a library in front of one); the object's id in `id`.
    bool ObjectRecord(RecordType type, size_t depth, int32_t& id) {
        // Bounds the recursion through Members or Elements and ValueRecord, which would otherwise
        // be as deep as the stream asks. Top-level records have depth 0, so a maxDepth of 16
        // allows sixteen levels below them.
        if (depth > limits_.maxDepth) return Fail("records nested too deeply");
        switch (type) {
            case RecordType::ClassWithMembersAndTypes:
                return ClassWithTypes(false, depth, id);
            case RecordType::SystemClassWithMembersAndTypes:
                return ClassWithTypes(true, depth, id);
            case RecordType::ClassWithId:
                return ClassWithId(depth, id);
            case RecordType::BinaryArray:
                return BinaryArray(depth, id);
            case RecordType::ArraySinglePrimitive:
                return ArraySinglePrimitive(id);
            case RecordType::BinaryObjectString:
                return StringObject(id);
            default:
                break;
        }
        return Fail("unexpected record " + std::to_string(static_cast<int>(type)));
    }

    // Where a member or an element holds something other than a primitive: a reference, a null
    // (in an array also a run of nulls) or an object written in place.
    bool ValueRecord(size_t depth, Value& out, int32_t& nulls, bool inArray) {
        uint8_t code = 0;
        if (!Byte(code)) return false;
        // Library records may stand in front of the value. Each is stored and the next code read,
        // so the switch below sees the value's own record.
        while (static_cast<RecordType>(code) == RecordType::BinaryLibrary) {
            if (!LibraryRecord() || !Byte(code)) return false;
        }
        switch (static_cast<RecordType>(code)) {
            case RecordType::MemberReference:
                out.kind = Value::Kind::Reference;
                // The id is not looked up, since its object may still follow. A dangling one shows
                // only when GraphReader::Take asks for it.
                return Int32(out.id);
            case RecordType::ObjectNull:
                out.kind = Value::Kind::Null;
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!inArray) return Fail("null run outside an array");
                if (static_cast<RecordType>(code) == RecordType::ObjectNullMultiple256) {
                    uint8_t count = 0;
                    if (!Byte(count)) return false;
                    nulls = count;
                } else if (!Int32(nulls)) {
                    return false;
                }
                // Elements would take a count of 0 or less for one plain null and fill a slot the
                // stream did not mean.
                if (nulls < 1) return Fail("empty null run");
                out.kind = Value::Kind::Null;
                return true;
            }
            default: {
                int32_t id = 0;
                if (!ObjectRecord(static_cast<RecordType>(code), depth, id)) return false;
                // An object written in place is stored in the table like any other and leaves a
                // reference here, so readers of the graph need not tell the two forms apart.
                out.kind = Value::Kind::Reference;
                out.id = id;
                return true;
            }
        }
    }

    bool ReadStream() {
        uint8_t code = 0;
        int32_t headerId = 0, major = 0, minor = 0;
        if (!Byte(code)) return false;
        if (static_cast<RecordType>(code) != RecordType::SerializedStreamHeader)
            return Fail("no stream header");
        if (!Int32(graph_.rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unknown format version");
        // Each pass takes at least one byte, and running out of bytes before MessageEnd is an
        // error, so a cut-off stream does not pass as complete.
        while (true) {
            if (!Byte(code)) return false;
            const auto type = static_cast<RecordType>(code);
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                if (!LibraryRecord()) return false;
                continue;
            }
            int32_t id = 0;
            if (!ObjectRecord(type, 0, id)) return false;
        }
        // Can be tested only at the end, because the root may be any object in the stream.
        if (!graph_.Find(graph_.rootId)) return Fail("no root object");
        return true;
    }

    std::span<const uint8_t> bytes_;
    const Limits& limits_;
    size_t at_ = 0;
    std::string error_;
    Graph graph_;
    std::unordered_map<int32_t, std::shared_ptr<const ClassShape>> shapes_;
    std::unordered_set<int32_t> ids_;  // every object id seen, also of objects still being read
};

}  // namespace

ParseResult Parse(std::span<const uint8_t> bytes, const Limits& limits) {
    // The graph holds its own copies of all names and texts, so the caller may drop the bytes
    // afterwards.
    return Parser(bytes, limits).Run();
}

}  // namespace nrbf
