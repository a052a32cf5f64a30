#pragma once
// A forward-only cursor over one JSON text (RFC 8259), for readers that walk a text once instead
// of building a document first. It accepts exactly what nlohmann::json::parse accepts, because a
// record the server takes must also be one the game's own reader takes: strict grammar, no
// comments, strings of valid UTF-8 without raw control characters, escapes with paired
// surrogates, an optional byte order mark at the very start, and numbers whose value is finite.
//
// A malformed text puts the cursor into its failed state for good; every later call then does
// nothing and reports failure, so callers may simply check Failed() at the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 sequence starting at `at` (shortest form, no surrogates,
// at most U+10FFFF; `at` < `end`), or 0. The one UTF-8 rule of the server's input checks.
size_t Utf8SequenceLength(const unsigned char* at, const unsigned char* end);

class JsonCursor {
public:
    // How the parser of the game's reader classifies a number: an integer that fits 64 bits
    // (unsigned without a sign, signed with one), or else a double.
    struct Number {
        enum class Kind { Unsigned, Signed, Float } kind = Kind::Float;
        uint64_t unsignedValue = 0;
        int64_t signedValue = 0;
        double floatValue = 0;

        bool IsInteger() const { return kind != Kind::Float; }
        double AsDouble() const;
    };

    explicit JsonCursor(std::string_view text);

    bool Failed() const { return failed_; }
    // True once only white space is left.
    bool AtEnd();

    // The first character of the next value without consuming it ('\0' at the end or when
    // failed): '{', '[', '"', 't', 'f', 'n', '-' or a digit for a well-formed text.
    char PeekValue();

    // Each of these consumes one value of its kind; false (and failed) when the text holds
    // something else or is malformed there.
    bool ReadNull();
    bool ReadBool(bool& value);
    bool ReadNumber(Number& number);
    // The text of a string, escapes resolved. The view points into the source when the string
    // holds no escape, otherwise into `scratch`; it is valid until the next call using `scratch`.
    bool ReadString(std::string_view& text, std::string& scratch);
    // Any value, checked as thoroughly as the others but kept nowhere; nesting of any depth.
    bool SkipValue();

    // Containers: Begin* consumes the opening bracket; Next* says whether another element or
    // member follows (consuming the separating comma, or the closing bracket when none does).
    bool BeginArray();
    bool NextElement(bool first);
    bool BeginObject();
    // Reads the member's name and its colon.
    bool NextMember(bool first, std::string_view& name, std::string& scratch);
    // Consumes whatever elements or members of the innermost open container are left, after a
    // reader gave up on it; `inObject` tells which kind it is.
    bool SkipRest(bool inObject);

private:
    void SkipSpace();
    bool Fail();
    bool Literal(std::string_view word);
    bool ScanString(std::string_view* text, std::string* scratch);
    bool ReadEscape(std::string* out);

    const char* at_;
    const char* end_;
    bool failed_ = false;
};
