/*
 * Checks the binary record format of the saves in both directions. One test compares the writer's
 * output byte by byte with a hand-built stream, and another parses a stream laid out in ways the
 * first one does not use. The rest damage valid data and expect an error with a particular reason.
 * Reading has two stages: Parse turns bytes into a graph of objects keyed by id, then GraphReader
 * fills a record from that graph, and each stage refuses different faults.
 */
#include "persistence/Nrbf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/RecordGraph.h"

namespace {

// A record of every kind of member, small enough to spell out its bytes.
struct Sample {
    int32_t Gold = 0;
    bool Flag = false;
    std::vector<Item> Items;

    // The order of the visits is the order of the members in the stream, and the strings are the
    // names stored there, so changing either changes the expected bytes. Self is a template
    // parameter so that the same list serves a const record being written and a mutable one being
    // read.
    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("Gold", self.Gold, MemberKind::Field);
        visit("Flag", self.Flag, MemberKind::Field);
        visit("Items", self.Items, MemberKind::Field);
    }
};

void Append(std::vector<uint8_t>& out, std::initializer_list<int> bytes) {
    for (const int b : bytes) out.push_back(static_cast<uint8_t>(b));
}

// A single length byte is enough only below 128 bytes. Longer text needs a length in groups of
// seven bits, with the high bit marking that another byte follows.
void AppendText(std::vector<uint8_t>& out, std::string_view text) {
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Lowest byte first: 300 becomes 2C 01 00 00.
void AppendInt(std::vector<uint8_t>& out, int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

nrbf::Limits AllowSample() {
    nrbf::Limits limits;
    limits.allowClass = [](std::string_view name) { return nrbf::ClassesOf<Sample>().contains(name); };
    return limits;
}

}  // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses its template.
template <>
struct nrbf::RecordName<Sample> {
    static constexpr std::string_view value = "Sample";
};

TEST(Nrbf, WritesTheStandardRecordsOfTheFormat) {
    Sample sample;
    sample.Gold = 300;
    sample.Flag = true;
    sample.Items = {Item::Key, Item::Slime};
    std::vector<uint8_t> bytes;
    nrbf::GraphWriter(bytes).WriteStream(sample);

    const std::string list =
        "System.Collections.Generic.List`1[[Item, " + std::string(nrbf::kGameLibrary) + "]]";
    std::vector<uint8_t> expected;
    Append(expected, {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});  // header, root 1
    Append(expected, {0x0C, 2, 0, 0, 0});                                                  // library 2
    AppendText(expected, nrbf::kGameLibrary);
    Append(expected, {0x05, 1, 0, 0, 0});  // class with members and types, id 1
    AppendText(expected, "Sample");
    Append(expected, {3, 0, 0, 0});
    AppendText(expected, "Gold");
    AppendText(expected, "Flag");
    AppendText(expected, "Items");
    Append(expected, {0, 0, 3});           // primitive, primitive, system class
    Append(expected, {8, 1});              // Int32, Boolean
    AppendText(expected, list);            // the list's class
    Append(expected, {2, 0, 0, 0});        // library
    AppendInt(expected, 300);              // Gold
    Append(expected, {1});                 // Flag
    // The member holds only an id; the list itself follows once the record that owns it is
    // complete.
    Append(expected, {0x09, 3, 0, 0, 0});  // Items: a reference to object 3
    Append(expected, {0x04, 3, 0, 0, 0});  // system class with members and types, id 3
    AppendText(expected, list);
    Append(expected, {3, 0, 0, 0});
    AppendText(expected, "_items");
    AppendText(expected, "_size");
    AppendText(expected, "_version");
    Append(expected, {7, 0, 0, 8, 8, 8});                 // primitive array of Int32, Int32, Int32
    Append(expected, {0x09, 4, 0, 0, 0});                 // _items: object 4
    AppendInt(expected, 2);                               // _size
    AppendInt(expected, 0);                               // _version
    Append(expected, {0x0F, 4, 0, 0, 0, 2, 0, 0, 0, 8});  // array single primitive, 2 x Int32
    // The elements are stored as plain Int32 values, although the list's class name mentions Item.
    AppendInt(expected, static_cast<int32_t>(Item::Key));
    AppendInt(expected, static_cast<int32_t>(Item::Slime));
    Append(expected, {0x0B});      // message end
    ASSERT_LT(list.size(), 128u);  // one length byte, as spelled out above
    EXPECT_EQ(bytes, expected);

    Sample read;
    std::string error;
    const nrbf::ParseResult parsed = nrbf::Parse(bytes, AllowSample());
    ASSERT_TRUE(parsed.graph) << parsed.error;
    nrbf::GraphReader reader(*parsed.graph);
    ASSERT_TRUE(reader.ReadRoot(read)) << reader.Error();
    EXPECT_EQ(read.Gold, 300);
    EXPECT_TRUE(read.Flag);
    EXPECT_EQ(read.Items, sample.Items);
}

TEST(Nrbf, ReadsObjectsWrittenInPlaceNullRunsAndStringsAndStopsAtTheEnd) {
    // Hand-made, the way another writer may lay things out: the list object in place of its
    // reference, a library record in front of it, spare capacity as a run of nulls, and bytes
    // after the end-of-message record.
    std::vector<uint8_t> bytes;
    Append(bytes, {0x00, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});
    Append(bytes, {0x0C, 9, 0, 0, 0});
    AppendText(bytes, "Any, Version=2.0.0.0");
    Append(bytes, {0x06, 40, 0, 0, 0});
    AppendText(bytes, "free text");
    Append(bytes, {0x05, 7, 0, 0, 0});
    AppendText(bytes, "Pair");
    Append(bytes, {2, 0, 0, 0});
    AppendText(bytes, "Name");
    AppendText(bytes, "Next");
    // Type 1 is a string and needs no further detail; type 4 is a class from a library, so its
    // name and library id follow.
    Append(bytes, {1, 4});
    AppendText(bytes, "Pair");
    Append(bytes, {9, 0, 0, 0});
    Append(bytes, {9, 0, 0, 0});  // library of the class
    Append(bytes, {0x09, 40, 0, 0, 0});
    Append(bytes, {0x01, 8, 0, 0, 0, 7, 0, 0, 0});  // Next: a class with id 8 shaped like 7, in place
    Append(bytes, {0x0A});                          // its Name: null
    Append(bytes, {0x0A});                          // its Next: null
    // Record 7 spells out its layout: id 11, single-dimensional, rank 1, length 4, element type 4
    // (class), then the class name and library.
    Append(bytes, {0x07, 11, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 4});  // an array of 4 Pairs
    AppendText(bytes, "Pair");
    Append(bytes, {9, 0, 0, 0});
    // The run counts as three elements, so 1 + 3 fills the declared length of 4.
    Append(bytes, {0x09, 8, 0, 0, 0, 0x0D, 3});  // one reference, then three nulls
    Append(bytes, {0x0B, 0xDE, 0xAD});

    nrbf::Limits limits;
    limits.allowClass = [](std::string_view name) { return name == "Pair"; };
    limits.allowStrings = true;
    const nrbf::ParseResult parsed = nrbf::Parse(bytes, limits);
    ASSERT_TRUE(parsed.graph) << parsed.error;
    const nrbf::Graph& graph = *parsed.graph;
    EXPECT_EQ(graph.rootId, 7);
    EXPECT_EQ(graph.Find(40)->text, "free text");
    const nrbf::Object* root = graph.Find(7);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->shape->memberNames, (std::vector<std::string>{"Name", "Next"}));
    // The object written in place ends up as a reference too, so code using the graph need not
    // care how the stream was laid out.
    EXPECT_EQ(root->values[1].kind, nrbf::Value::Kind::Reference);
    EXPECT_EQ(root->values[1].id, 8);
    // Record 1 carries no member names or types of its own; it borrows those of object 7, and both
    // objects point to one shape.
    EXPECT_EQ(graph.Find(8)->shape, root->shape);
    const nrbf::Object* array = graph.Find(11);
    ASSERT_EQ(array->values.size(), 4u);
    EXPECT_EQ(array->values[0].kind, nrbf::Value::Kind::Reference);
    // The run is expanded into separate null values, which keeps indexes equal to array positions.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(array->values[i].kind, nrbf::Value::Kind::Null);
    EXPECT_EQ(graph.libraries.at(9), "Any, Version=2.0.0.0");
}

TEST(Nrbf, RefusesDamagedAndHostileStreams) {
    Sample sample;
    sample.Items = {Item::Key};
    std::vector<uint8_t> good;
    nrbf::GraphWriter(good).WriteStream(sample);
    // Offset of the class record: 17 header bytes, 5 for the library record's type and id, 1
    // length byte, then the library name. Cases that keep only the bytes before it start with a
    // valid header and library, so the parser gets as far as the damage.
    const size_t classStart = 17 + 5 + 1 + nrbf::kGameLibrary.size();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason = "";  // part of the error
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "unexpected end"});
    cases.push_back(
        {"only a header", std::vector<uint8_t>(good.begin(), good.begin() + 17), "unexpected end"});
    cases.push_back(
        {"cut before the end record", std::vector<uint8_t>(good.begin(), good.end() - 1), "unexpected end"});
    {
        std::vector<uint8_t> bytes = good;
        bytes[0] = 0x05;
        cases.push_back({"no header", bytes, "no stream header"});
    }
    {
        std::vector<uint8_t> bytes = good;
        bytes[classStart + 6] = 'X';  // "Sample" -> "SXmple"
        cases.push_back({"a foreign class", bytes, "unexpected class"});
    }
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(classStart));
        Append(bytes, {0x05, 1, 0, 0, 0});
        AppendText(bytes, "Sample");
        Append(bytes, {0xFF, 0xFF, 0xFF, 0x7F});  // two billion members
        cases.push_back({"an impossible member count", bytes, "impossible member count"});
    }
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(classStart));
        // The length bytes give 268,435,455 elements, about 1 GiB, with a single byte left in the
        // stream. The length has to be checked against what remains before memory is set aside.
        Append(bytes, {0x0F, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 8, 0x0B});  // a huge Int32 array
        cases.push_back({"an array longer than the file", bytes, "impossible array length"});
    }
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(classStart));
        // Four groups of seven set bits plus a final 7 shifted by 28 make 2,147,483,647.
        Append(bytes, {0x06, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07});  // a 2 GB string
        cases.push_back({"a string longer than the file", bytes, "impossible text length"});
    }
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(classStart));
        // Class records nested in their own first member, far deeper than any save.
        for (int i = 0; i < 40; ++i) {
            Append(bytes, {0x05});
            // Each level gets its own id, so the depth is what stops the parser and not a repeated
            // id.
            AppendInt(bytes, 100 + i);
            AppendText(bytes, "Sample");
            Append(bytes, {1, 0, 0, 0});
            AppendText(bytes, "Items");
            Append(bytes, {3});
            AppendText(bytes, nrbf::ClassName<std::vector<Item>>());
            Append(bytes, {2, 0, 0, 0});
        }
        cases.push_back({"records nested too deeply", bytes, "nested too deeply"});
    }
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(classStart));
        // The first array is complete and valid (id 5, one Int32 of value 1), which leaves the
        // repeated id as the only fault.
        Append(bytes, {0x0F, 5, 0, 0, 0, 1, 0, 0, 0, 8, 1, 0, 0, 0});
        Append(bytes, {0x0F, 5, 0, 0, 0, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0x0B});
        cases.push_back({"an object id used twice", bytes, "used twice"});
    }
    nrbf::Limits limits = AllowSample();
    // Strings are allowed here so that the oversized string can be refused for its length.
    limits.allowStrings = true;
    for (const Case& c : cases) {
        const nrbf::ParseResult parsed = nrbf::Parse(c.bytes, limits);
        EXPECT_FALSE(parsed.graph) << c.what;
        // Matching the reason shows that each stream failed at the intended check and not at an
        // earlier one.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.what << " gave: " << parsed.error;
    }
}

TEST(Nrbf, ARecordGraphMayNotShareOrLoopItsObjects) {
    Sample sample;
    sample.Items = {Item::Key};
    std::vector<uint8_t> bytes;
    nrbf::GraphWriter(bytes).WriteStream(sample);
    // Point the list's _items at the list itself: the same object used twice, a loop.
    const nrbf::ParseResult good = nrbf::Parse(bytes, AllowSample());
    ASSERT_TRUE(good.graph);
    // The parsed graph is const, so the change is made on a copy.
    nrbf::Graph looped = *good.graph;
    // Object 3 is the list and its first value is _items, which pointed to array 4. The bytes
    // parsed without error; it is GraphReader that must notice the second use of an object, or it
    // would follow the loop forever.
    looped.objects.at(3).values[0].id = 3;
    Sample read;
    nrbf::GraphReader reader(looped);
    EXPECT_FALSE(reader.ReadRoot(read));
    EXPECT_NE(reader.Error().find("already used"), std::string::npos) << reader.Error();
}
