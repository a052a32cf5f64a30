/*
 * Reads JSON straight from a text, one value at a time and in the order the caller asks, without
 * building a tree. Each read skips white space, checks the syntax of what it takes and moves the
 * shared position past it. The first error is final: Fail moves the position to the end, so later
 * reads fail as well and a caller may check once, with AtEnd, when done. Strings without escapes
 * are returned as views of the text, which must therefore outlive them.
 */
#include "server/JsonCursor.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code point must be at most 0x10FFFF and no surrogate, which ReadEscape sees to. For U+20AC
// the three-byte branch gives E2 82 AC: 0x20AC >> 12 is 2, the middle six bits are 0x02 and the
// last six 0x2C.
void AppendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The bytes that stand for themselves in a string: printable ASCII but the quote and backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    // 0x7F counts as plain too, since JSON forbids unescaped control characters only below 0x20.
    // Bytes from 0x80 up stay false, so that ScanString stops and checks them as UTF-8.
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

}  // namespace

// Gives the length of the multi-byte sequence at `at`, or 0 when it is malformed or cut off. `at`
// must be before `end`. ASCII gives 0 as well, so callers have to deal with it first, as
// ScanString does.
size_t Utf8SequenceLength(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = at[0];
    // The bounds test comes first, so a sequence cut off by the end of the text is refused without
    // reading past it.
    const auto continuation = [&](size_t offset, unsigned char low, unsigned char high) {
        return at + offset < end && at[offset] >= low && at[offset] <= high;
    };
    // Leads 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes, an
    // overlong form.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1, 0x80, 0xBF) ? 2 : 0;
    // A second byte below 0xA0 would spell a code point under 0x800, which belongs in two bytes.
    if (lead == 0xE0) return continuation(1, 0xA0, 0xBF) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        return continuation(1, 0x80, 0xBF) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    }
    // A second byte above 0x9F would spell a surrogate, 0xD800 to 0xDFFF, which UTF-8 does not
    // allow.
    if (lead == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    // A second byte below 0x90 would spell a code point under 0x10000, which belongs in three
    // bytes.
    if (lead == 0xF0) {
        return continuation(1, 0x90, 0xBF) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                         : 0;
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return continuation(1, 0x80, 0xBF) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                         : 0;
    }
    // A second byte above 0x8F would go past 0x10FFFF, the last code point; leads from 0xF5 up are
    // refused for the same reason.
    if (lead == 0xF4) {
        return continuation(1, 0x80, 0x8F) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4
                                                                                                         : 0;
    }
    return 0;
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double JsonCursor::Number::AsDouble() const {
    switch (kind) {
        case Kind::Unsigned:
            return static_cast<double>(unsignedValue);
        case Kind::Signed:
            return static_cast<double>(signedValue);
        case Kind::Float:
            break;
    }
    return floatValue;
}

JsonCursor::JsonCursor(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {
    // A byte order mark is skipped at the very start only, and must be complete.
    if (!text.empty() && static_cast<unsigned char>(text[0]) == 0xEF) {
        if (text.size() < 3 || static_cast<unsigned char>(text[1]) != 0xBB ||
            static_cast<unsigned char>(text[2]) != 0xBF) {
            Fail();
        } else {
            at_ += 3;
        }
    }
}

// Returns false so that callers can write `return Fail()`. With the position at the end, later
// reads find nothing to take, and AtEnd tells this from a real end by failed_.
bool JsonCursor::Fail() {
    failed_ = true;
    at_ = end_;
    return false;
}

void JsonCursor::SkipSpace() {
    // Through a local pointer: the compiler must assume a char read may alias the member.
    const char* at = at_;
    while (at < end_ && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
    at_ = at;
}

// True only when the whole text was read without an error; call it after the last value, as text
// left over is noticed nowhere else.
bool JsonCursor::AtEnd() {
    SkipSpace();
    return !failed_ && at_ == end_;
}

// Gives '\0' at the end and after an error. No JSON value starts with that, so a switch on the
// result needs no separate test.
char JsonCursor::PeekValue() {
    SkipSpace();
    return at_ < end_ ? *at_ : '\0';
}

// What follows the word is not looked at: "nullx" passes here, and the next call fails on the "x".
bool JsonCursor::Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0) {
        return Fail();
    }
    at_ += word.size();
    return true;
}

bool JsonCursor::ReadNull() {
    SkipSpace();
    return !failed_ && Literal("null");
}

bool JsonCursor::ReadBool(bool& value) {
    SkipSpace();
    if (failed_ || at_ == end_) return Fail();
    // Anything but a 't' is compared with "false", so a value of another type fails there; `value`
    // means something only when this returns true.
    value = *at_ == 't';
    return Literal(value ? "true" : "false");
}

bool JsonCursor::ReadNumber(Number& number) {
    SkipSpace();
    if (failed_) return false;
    const char* const start = at_;
    const char* const end = end_;
    const char* at = at_;
    const auto digits = [&at, end] {
        while (at < end && IsDigit(*at)) ++at;
    };
    const bool negative = at < end && *at == '-';
    if (negative) ++at;
    if (at == end || !IsDigit(*at)) return Fail();
    // A leading zero stands alone: "012" is read as 0, and the next call fails on the "1".
    if (*at == '0') {
        ++at;
    } else {
        digits();
    }
    bool integral = true;
    if (at < end && *at == '.') {
        integral = false;
        ++at;
        if (at == end || !IsDigit(*at)) return Fail();
        digits();
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        integral = false;
        ++at;
        if (at < end && (*at == '+' || *at == '-')) ++at;
        if (at == end || !IsDigit(*at)) return Fail();
        digits();
    }
    // The whole token is taken before it is converted, so start to at_ is its exact text below.
    at_ = at;
    if (integral) {
        // Up to 18 digits always fit: summed here, as nearly every number of a record is short.
        const char* const first = start + (negative ? 1 : 0);
        // The largest such number, 10^18 - 1, is below 2^63, so neither the sum nor its negation
        // can overflow. Every negative integer is Signed and every other one Unsigned.
        if (at - first <= 18) {
            uint64_t value = 0;
            for (const char* digit = first; digit < at; ++digit)
                value = value * 10 + static_cast<uint64_t>(*digit - '0');
            if (negative) {
                number.kind = Number::Kind::Signed;
                number.signedValue = -static_cast<int64_t>(value);
            } else {
                number.kind = Number::Kind::Unsigned;
                number.unsignedValue = value;
            }
            return true;
        }
        // Like the game's parser: an integer that does not fit 64 bits becomes a double.
        if (negative) {
            // from_chars reads the minus itself, so it starts at `start`. When the number does not
            // fit, control goes on to the Float conversion: 18446744073709551616, which is 2^64,
            // ends up there.
            const auto parsed = std::from_chars(start, at_, number.signedValue);
            if (parsed.ec == std::errc{}) {
                number.kind = Number::Kind::Signed;
                return true;
            }
        } else {
            const auto parsed = std::from_chars(start, at_, number.unsignedValue);
            if (parsed.ec == std::errc{}) {
                number.kind = Number::Kind::Unsigned;
                return true;
            }
        }
    }
    number.kind = Number::Kind::Float;
    const auto parsed = std::from_chars(start, at_, number.floatValue);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: strtod says which (infinity or a tiny value).
        const std::string token(start, at_);
        // from_chars leaves the value unset in this case. 1e400 becomes infinity and is refused
        // below, while 1e-400 becomes 0 and is accepted. The copy above supplies the terminating
        // NUL that strtod needs.
        number.floatValue = std::strtod(token.c_str(), nullptr);
    }
    // A number too large for a double is refused by the game's parser.
    if (!std::isfinite(number.floatValue)) return Fail();
    return true;
}

// Takes one escape and appends its character to `out`; with a null `out` it is only checked, which
// is how SkipValue's strings get here.
bool JsonCursor::ReadEscape(std::string* out) {
    // at_ is just past the backslash.
    if (at_ == end_) return Fail();
    const char kind = *at_++;
    char plain = 0;
    switch (kind) {
        case '"':
            plain = '"';
            break;
        case '\\':
            plain = '\\';
            break;
        case '/':
            plain = '/';
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u':
            break;
        default:
            return Fail();
    }
    if (kind != 'u') {
        if (out) out->push_back(plain);
        return true;
    }
    const auto hex4 = [this](uint32_t& value) {
        // The length is tested before any digit is read; on false the position has not moved, and
        // the callers turn that into Fail.
        if (end_ - at_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(at_[i]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        at_ += 4;
        return true;
    };
    uint32_t codePoint = 0;
    if (!hex4(codePoint)) return Fail();
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return Fail();  // a low surrogate alone
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        uint32_t low = 0;
        if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return Fail();
        at_ += 2;
        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail();
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    if (out) AppendUtf8(*out, codePoint);
    return true;
}

// Both pointers null means check and skip. A caller that passes `text` must pass `scratch` too,
// because an escaped string is returned as a view of it and lasts only until `scratch` is used
// again.
bool JsonCursor::ScanString(std::string_view* text, std::string* scratch) {
    SkipSpace();
    if (failed_ || at_ == end_ || *at_ != '"') return Fail();
    ++at_;
    const char* const start = at_;
    bool escaped = false;
    for (;;) {
        // The plain run: printable ASCII other than the quote and the backslash.
        const char* const run = at_;
        const char* at = at_;
        const char* const end = end_;
        while (at < end && kPlain[static_cast<unsigned char>(*at)]) ++at;
        at_ = at;
        // Before the first escape nothing is copied, since the text itself can serve as the
        // result.
        if (escaped && scratch) scratch->append(run, at_);
        if (at_ == end_) return Fail();
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"') break;
        if (c < 0x20) return Fail();
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(at_),
                                                     reinterpret_cast<const unsigned char*>(end_));
            if (length == 0) return Fail();
            if (escaped && scratch) scratch->append(at_, length);
            at_ += length;
            continue;
        }
        // A backslash: from here on the text is copied, escapes resolved.
        if (!escaped) {
            escaped = true;
            // Copies all that came before the first escape, non-ASCII characters included. In
            // "ab\ncd" this is "ab"; ReadEscape then adds the line feed, and the next plain run
            // adds "cd".
            if (scratch) scratch->assign(start, at_);
        }
        ++at_;
        // ReadEscape has already called Fail, so a plain false is enough.
        if (!ReadEscape(scratch)) return false;
    }
    // Formed while at_ is still on the closing quote, so the quote is not part of the view.
    if (text) *text = escaped ? std::string_view(*scratch) : std::string_view(start, at_ - start);
    ++at_;
    return true;
}

bool JsonCursor::ReadString(std::string_view& text, std::string& scratch) {
    return ScanString(&text, &scratch);
}

bool JsonCursor::BeginArray() {
    SkipSpace();
    if (failed_ || at_ == end_ || *at_ != '[') return Fail();
    ++at_;
    return true;
}

// Called before each element, with `first` true only the first time. False means either the
// closing bracket, which is then taken, or an error; AtEnd tells which later. In "[1,]" the comma
// is accepted here, and reading the value fails on the bracket.
bool JsonCursor::NextElement(bool first) {
    SkipSpace();
    if (failed_ || at_ == end_) return Fail();
    if (*at_ == ']') {
        ++at_;
        return false;
    }
    if (!first) {
        if (*at_ != ',') return Fail();
        ++at_;
    }
    return true;
}

bool JsonCursor::BeginObject() {
    SkipSpace();
    if (failed_ || at_ == end_ || *at_ != '{') return Fail();
    ++at_;
    return true;
}

// As NextElement, but also reads the name and the colon, leaving the position at the value. In
// {"a":1,} ScanString fails, because after a comma it must find a quote. Repeated names are not
// noticed here.
bool JsonCursor::NextMember(bool first, std::string_view& name, std::string& scratch) {
    SkipSpace();
    if (failed_ || at_ == end_) return Fail();
    if (*at_ == '}') {
        ++at_;
        return false;
    }
    if (!first) {
        if (*at_ != ',') return Fail();
        ++at_;
    }
    if (!ScanString(&name, &scratch)) return false;
    SkipSpace();
    if (at_ == end_ || *at_ != ':') return Fail();
    ++at_;
    return true;
}

// Finishes an array or object of which at least one element or member has been read: it passes
// `first` as false, so a comma or the closing bracket must come next.
bool JsonCursor::SkipRest(bool inObject) {
    std::string scratch;
    std::string_view name;
    while (inObject ? NextMember(false, name, scratch) : NextElement(false)) {
        if (!SkipValue()) return false;
    }
    return !failed_;
}

// Skipping checks the syntax as strictly as reading does. In [1,{"a":2}] the stack goes from "]"
// to "]}", each closing bracket pops its own, and the value has ended when the stack is empty.
bool JsonCursor::SkipValue() {
    // The closing brackets still owed, innermost last: iterative, so no text can nest deeply
    // enough to exhaust the stack.
    std::string open;
    for (;;) {
        // A value starts here.
        switch (PeekValue()) {
            case '{':
                ++at_;
                SkipSpace();
                if (at_ < end_ && *at_ == '}') {
                    ++at_;
                    // A break from the switch means that a value has ended, here an empty object;
                    // a continue means that another value starts.
                    break;
                }
                if (!ScanString(nullptr, nullptr)) return false;
                SkipSpace();
                if (at_ == end_ || *at_ != ':') return Fail();
                ++at_;
                // Pushed only once the name and colon are read, so the loop goes on at the
                // member's value.
                open.push_back('}');
                continue;
            case '[':
                ++at_;
                SkipSpace();
                if (at_ < end_ && *at_ == ']') {
                    ++at_;
                    break;
                }
                open.push_back(']');
                continue;
            case '"':
                if (!ScanString(nullptr, nullptr)) return false;
                break;
            case 't':
                if (!Literal("true")) return false;
                break;
            case 'f':
                if (!Literal("false")) return false;
                break;
            case 'n':
                if (!Literal("null")) return false;
                break;
            default: {
                // The number is dropped, but ReadNumber still refuses bad forms and values too
                // large for a double. The end of the text also lands here and fails.
                Number number;
                if (!ReadNumber(number)) return false;
                break;
            }
        }
        // A value has ended: close what ends with it, or move on to the next element or member.
        for (;;) {
            // Tested before any white space is skipped, so the position stays right behind the
            // value.
            if (open.empty()) return true;
            SkipSpace();
            if (at_ == end_) return Fail();
            // A wrong bracket, as in "[1}", is neither the one owed nor a comma, and fails below.
            if (*at_ == open.back()) {
                ++at_;
                open.pop_back();
                // The container just closed is itself a value that has ended, so the one around it
                // is looked at next.
                continue;
            }
            if (*at_ != ',') return Fail();
            ++at_;
            // Within an object a comma is followed by a name and colon, taken here so that the
            // outer loop starts at a value in either case.
            if (open.back() == '}') {
                if (!ScanString(nullptr, nullptr)) return false;
                SkipSpace();
                if (at_ == end_ || *at_ != ':') return Fail();
                ++at_;
            }
            break;
        }
    }
}
