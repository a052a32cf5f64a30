/*
 * Turns the bytes received so far on a connection into one request, or into the status that
 * refuses it. ParseHttpRequest runs ParseHead first, which takes the request line and headers and
 * settles how the body is framed; a chunked body then goes through DecodeChunks, any other is cut
 * out by its Content-Length. No parsing position is kept between calls: while bytes are missing
 * the result stays Incomplete, and the next call starts again at the first byte. The request's
 * fields are views into the caller's bytes, so that buffer must not move or change while the
 * request is in use.
 */
#include "server/HttpParser.h"

#include <array>
#include <cstdint>

namespace {

using State = HttpParse::State;

// The characters of a method or header name (RFC 9110 "tchar").
constexpr std::array<bool, 256> kTokenChars = [] {
    std::array<bool, 256> chars{};
    for (int c = '0'; c <= '9'; ++c) chars[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) chars[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) chars[c] = true;
    for (const char c : std::string_view("!#$%&'*+-.^_`|~")) chars[static_cast<unsigned char>(c)] = true;
    return chars;
}();

// Empty text is no token, so an empty method or a header line that starts with its colon is
// refused. The index goes through unsigned char because a plain char may be signed, and a byte
// such as 0xE9 would then index before the table.
bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!kTokenChars[static_cast<unsigned char>(c)]) return false;
    }
    return true;
}

// A header value may hold visible characters, spaces, tabs and bytes above ASCII; never another
// control character (a lone CR or a NUL would mean different things to different readers).
bool IsFieldValue(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass because the comparison is unsigned; as signed chars they would
        // count as below 0x20.
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return false;
    }
    return true;
}

// The path of a target: origin form ("/a?b") as clients send it, or absolute form
// ("http://host/a?b"), which a server must take too.
std::string_view TargetPath(std::string_view target) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (target.size() < scheme.size() || !EqualsIgnoringCase(target.substr(0, scheme.size()), scheme))
            continue;
        const size_t slash = target.find('/', scheme.size());
        return slash == std::string_view::npos ? "/" : target.substr(slash);
    }
    return target;
}

// Non-empty text gives a non-empty path, so front() has a character to read. Forms such as "*" or
// "host:443" fail on that first test; spaces, control characters and bytes above ASCII fail in the
// loop, as a client has to percent-encode them.
bool IsTarget(std::string_view text) {
    if (text.empty() || TargetPath(text).front() != '/') return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    return true;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Starts from a fresh HttpParse, so the byte counts are 0 in a refusal. Only the pointer to
// `reason` is kept, so pass a string literal.
HttpParse Invalid(int status, const char* reason) {
    HttpParse parse;
    parse.state = State::Invalid;
    parse.status = status;
    parse.reason = reason;
    return parse;
}

// The line starting at `position`, without its end (LF, or CR LF); `position` moves past it.
// False while the line has not ended yet.
bool NextLine(std::string_view bytes, size_t& position, std::string_view& line) {
    const size_t end = bytes.find('\n', position);
    // `position` stays where it was, which callers rely on to measure how much is waiting behind
    // it.
    if (end == std::string_view::npos) return false;
    line = bytes.substr(position, end - position);
    // Just one CR belongs to the line end; a second one stays part of the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    position = end + 1;
    return true;
}

// Each item of a comma-separated header list, trimmed.
template <typename Visit>
void ForEachListItem(std::string_view list, Visit visit) {
    // For "close, te" this visits "close" and "te". "a,,b" also visits an empty item between the
    // two, while a comma at the very end adds none.
    while (!list.empty()) {
        const size_t comma = list.find(',');
        visit(TrimSpaces(list.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

// `value` may be left half-built when this returns false, so read it only on success. Signs and
// inner spaces are refused like any other non-digit.
bool ParseDecimal(std::string_view text, size_t& value) {
    // 18 digits cannot overflow; no body is anywhere near that long.
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The request line; false with `parse` set when it is not one we answer.
bool ParseRequestLine(std::string_view line, ServerRequest& request, HttpParse& parse) {
    // In "GET /a?b HTTP/1.1" the spaces are at 3 and 8, so the target is "/a?b" and the path
    // becomes "/a". A third space ends up in the version, which then fails its form check.
    const size_t firstSpace = line.find(' ');
    // Without a first space the npos is passed on, since npos + 1 would wrap to 0 and search the
    // line from its start.
    const size_t secondSpace =
        firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos) {
        parse = Invalid(400, "the request line is not METHOD TARGET HTTP/1.1");
        return false;
    }
    request.method = line.substr(0, firstSpace);
    request.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    if (!IsToken(request.method) || !IsTarget(request.target)) {
        parse = Invalid(400, "the request line is not METHOD TARGET HTTP/1.1");
        return false;
    }
    const bool versionForm = version.size() == 8 && version.starts_with("HTTP/") && version[5] >= '0' &&
                             version[5] <= '9' && version[6] == '.' && version[7] >= '0' && version[7] <= '9';
    if (!versionForm) {
        parse = Invalid(400, "the request line is not METHOD TARGET HTTP/1.1");
        return false;
    }
    // "HTTP/1.2" and "HTTP/2.0" are well-formed but not served, so they get 505 where "HTTP/1"
    // gets 400.
    if (version[5] != '1' || version[7] > '1') {
        parse = Invalid(505, "only HTTP/1.0 and HTTP/1.1 are served");
        return false;
    }
    request.minorVersion = version[7] - '0';
    const std::string_view path = TargetPath(request.target);
    request.path = path.substr(0, path.find('?'));
    return true;
}

// The request line and headers, up to the empty line that ends them.
HttpParse ParseHead(std::string_view bytes, const HttpLimits& limits, ServerRequest& request) {
    // The default is Incomplete with headBytes 0, so returning `parse` untouched is how this
    // function asks for more bytes.
    HttpParse parse;
    // The request may have been used before; its old views are dropped, and clear() keeps the
    // vector's capacity.
    request.method = request.target = request.path = request.body = {};
    request.headers.clear();
    size_t position = 0;
    std::string_view line;
    // A client may send a stray line end after a body; an empty line before a request is skipped.
    do {
        // Empty lines are passed over while at most 4 bytes have been taken: two CR LF pairs get
        // through, and a third reaches ParseRequestLine as an empty line and gets 400.
        if (!NextLine(bytes, position, line)) {
            return bytes.size() > limits.maxHeadBytes ? Invalid(431, "the request line is too long") : parse;
        }
    } while (line.empty() && position <= 4);
    if (!ParseRequestLine(line, request, parse)) return parse;

    bool sawLength = false;
    bool sawClose = false;
    bool sawKeepAlive = false;
    int hosts = 0;
    // Absent headers set nothing, so without this a reused request would keep the framing of the
    // one before.
    request.chunked = false;
    request.expectContinue = false;
    request.contentLength = 0;
    for (;;) {
        if (!NextLine(bytes, position, line)) {
            return bytes.size() > limits.maxHeadBytes ? Invalid(431, "the request's headers are too large")
                                                      : parse;
        }
        // The size of `bytes` would not do here, since a body or a following request may already
        // be in it; only what the head itself takes counts.
        if (position > limits.maxHeadBytes) return Invalid(431, "the request's headers are too large");
        if (line.empty()) break;
        if (line.front() == ' ' || line.front() == '\t') {
            return Invalid(400, "a header continued on another line");
        }
        const size_t colon = line.find(':');
        // A space is no token character, so "Host : a" is refused rather than read as the name
        // "Host".
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
            return Invalid(400, "a header line is not NAME: VALUE");
        }
        const HttpHeader header{line.substr(0, colon), TrimSpaces(line.substr(colon + 1))};
        if (!IsFieldValue(header.value)) return Invalid(400, "a header value holds a control character");
        if (request.headers.size() == limits.maxHeaders)
            return Invalid(431, "the request has too many headers");
        request.headers.push_back(header);

        if (EqualsIgnoringCase(header.name, "Content-Length")) {
            size_t length = 0;
            // A repeated header is accepted when it says the same: 5 and 5 pass, 5 and 6 do not,
            // and the list form "5, 5" fails as a number.
            if (!ParseDecimal(header.value, length) || (sawLength && length != request.contentLength)) {
                return Invalid(400, "Content-Length is not one decimal number");
            }
            sawLength = true;
            request.contentLength = length;
        } else if (EqualsIgnoringCase(header.name, "Transfer-Encoding")) {
            // A second Transfer-Encoding header and a list such as "gzip, chunked" both end here.
            if (request.chunked || !EqualsIgnoringCase(header.value, "chunked")) {
                return Invalid(501, "the only transfer coding understood is chunked");
            }
            request.chunked = true;
        } else if (EqualsIgnoringCase(header.name, "Connection")) {
            ForEachListItem(header.value, [&](std::string_view option) {
                // The flags only ever turn on, so options spread over several Connection headers
                // add up.
                sawClose = sawClose || EqualsIgnoringCase(option, "close");
                sawKeepAlive = sawKeepAlive || EqualsIgnoringCase(option, "keep-alive");
            });
        } else if (EqualsIgnoringCase(header.name, "Expect")) {
            if (!EqualsIgnoringCase(header.value, "100-continue")) {
                return Invalid(417, "the only expectation met is 100-continue");
            }
            request.expectContinue = request.minorVersion == 1;
        } else if (EqualsIgnoringCase(header.name, "Host")) {
            ++hosts;
        }
    }
    // Both lengths at once is how requests are smuggled past a proxy that reads the other one.
    if (sawLength && request.chunked) return Invalid(400, "Content-Length and Transfer-Encoding together");
    if (request.minorVersion == 1 && hosts != 1) return Invalid(400, "an HTTP/1.1 request names one Host");
    // A chunked request has length 0 here and meets the same limit in DecodeChunks.
    if (request.contentLength > limits.maxBodyBytes) return Invalid(413, "the body is larger than allowed");
    // HTTP/1.1 stays open unless told "close", HTTP/1.0 closes unless told "keep-alive", and
    // "close" wins when both appear.
    request.keepAlive = !sawClose && (request.minorVersion == 1 || sawKeepAlive);
    // Above 0 from here on, which is how ParseHttpRequest knows that the head is complete although
    // the state is still Incomplete.
    parse.headBytes = position;
    return parse;
}

// The chunks after the head, decoded into `body`; the parse as ParseHttpRequest answers it.
HttpParse DecodeChunks(std::string_view bytes, const HttpLimits& limits, HttpParse parse, std::string& body) {
    // Each call decodes from the first chunk again, so what an earlier, incomplete call left in
    // `body` must go. For the lines "4", "abcd", "0" and an empty one, each ended by CR LF, the
    // body is "abcd" and 14 bytes are taken after the head.
    body.clear();
    size_t position = parse.headBytes;
    std::string_view line;
    for (;;) {
        if (!NextLine(bytes, position, line)) {
            return bytes.size() - position > 1024 ? Invalid(400, "a chunk size line is too long") : parse;
        }
        size_t size = 0;
        size_t digits = 0;
        for (; digits < line.size() && HexDigit(line[digits]) >= 0; ++digits) {
            // Fifteen hex digits are 60 bits, so `size` cannot overflow 64 bits; a sixteenth digit
            // is refused, leading zeros counted too. "1a" gives 1 * 16 + 10 = 26.
            if (digits == 15) return Invalid(413, "the body is larger than allowed");
            size = size * 16 + static_cast<size_t>(HexDigit(line[digits]));
        }
        const std::string_view extension = TrimSpaces(line.substr(digits));
        if (digits == 0 || (!extension.empty() && extension.front() != ';')) {
            return Invalid(400, "a chunk does not start with its size in hexadecimal");
        }
        if (size == 0) break;
        // Judged from the size line alone, before waiting for the data, so an oversized chunk is
        // refused without being received.
        if (body.size() + size > limits.maxBodyBytes) return Invalid(413, "the body is larger than allowed");
        if (bytes.size() - position < size) return parse;
        body.append(bytes.substr(position, size));
        position += size;
        // The chunk's data ends with a line end of its own.
        if (!NextLine(bytes, position, line)) {
            // One byte left may be the CR of a CR LF still on its way; two bytes with no LF among
            // them cannot be a line end.
            return bytes.size() - position >= 2 ? Invalid(400, "a chunk is longer than its size") : parse;
        }
        if (!line.empty()) return Invalid(400, "a chunk is longer than its size");
    }
    // Trailer fields, which nothing here reads, up to the empty line.
    const size_t trailerStart = position;
    do {
        if (!NextLine(bytes, position, line)) {
            return bytes.size() - trailerStart > limits.maxHeadBytes
                       ? Invalid(431, "the request's trailer fields are too large")
                       : parse;
        }
        // The trailer has maxHeadBytes to itself, counted from the end of the last chunk's size
        // line.
        if (position - trailerStart > limits.maxHeadBytes) {
            return Invalid(431, "the request's trailer fields are too large");
        }
    } while (!line.empty());
    parse.state = State::Complete;
    parse.consumed = position;
    return parse;
}

}  // namespace

std::string_view ServerRequest::Header(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        if (EqualsIgnoringCase(header.name, name)) return header.value;
    }
    return {};
}

// Tells a header sent with an empty value from one not sent at all, which Header answers alike.
bool ServerRequest::HasHeader(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        if (EqualsIgnoringCase(header.name, name)) return true;
    }
    return false;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Setting bit 0x20 maps 'K' (0x4B) to 'k' (0x6B). It also maps '@' to '`', so the next
        // line accepts such a pair only when the result is a letter.
        if (x != y && (x | 0x20) != (y | 0x20)) return false;
        if (x != y && ((x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
    }
    return true;
}

// A status newly answered anywhere needs its case here, or it goes out as "Unknown".
std::string_view HttpReasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 415:
            return "Unsupported Media Type";
        case 417:
            return "Expectation Failed";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Unknown";
    }
}

HttpParse ParseHttpRequest(std::string_view bytes, const HttpLimits& limits, ServerRequest& request,
                           std::string& chunkedBody) {
    HttpParse parse = ParseHead(bytes, limits, request);
    // Either the head was refused or it has not fully arrived; in both cases the framing fields
    // cannot be used yet.
    if (parse.state == State::Invalid || parse.headBytes == 0) return parse;
    if (request.chunked) {
        parse = DecodeChunks(bytes, limits, parse, chunkedBody);
        // The body is a view of `chunkedBody`, so that string must stay unchanged while the
        // request is in use.
        if (parse.state == State::Complete) request.body = chunkedBody;
        return parse;
    }
    // Set before the size test, so an Incomplete answer carries it: a head of 100 bytes with
    // Content-Length 20 needs 120. A request without a body completes as soon as its head does.
    parse.neededBytes = parse.headBytes + request.contentLength;
    if (bytes.size() < parse.neededBytes) return parse;
    request.body = bytes.substr(parse.headBytes, request.contentLength);
    parse.state = State::Complete;
    parse.consumed = parse.neededBytes;
    return parse;
}
