// The request parser on bytes alone: what it takes, what it refuses with which status, and that a
// request split at any byte reads the same as in one piece.

#include "server/HttpParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = HttpParse::State;

// Puts the arguments in an order that lets a test leave out the limits, in which case a
// default-built HttpLimits applies. The caller owns both the request and the chunked string and
// passes them in to be filled, so they have to live at least as long as the test reads the
// request.
HttpParse Parse(std::string_view bytes, ServerRequest& request, std::string& chunked,
                const HttpLimits& limits = {}) {
    return ParseHttpRequest(bytes, limits, request, chunked);
}

TEST(HttpParserTest, WellFormedRequestsReadTheSameWhereverTheyAreCut) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string method;
        std::string path;
        // The body as a handler should see it, after chunk framing is removed. In the chunked case
        // the sizes 4 and 5 give "Wiki" and "pedia", so nine bytes are expected, without the x=y
        // extension or the trailer.
        std::string body;
        bool keepAlive;
        bool expectContinue;
    };
    // The length in the first case is computed from this string (24 bytes) so that header and body
    // agree. The percent signs must come back as they were sent, since the parser hands on the
    // body undecoded.
    const std::string save = "ID=abc&PlayerData=%7B%7D";
    const Case cases[] = {
        {"a form post",
         "POST /SavePlayerData.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " +
             std::to_string(save.size()) + "\r\n\r\n" + save,
         "POST", "/SavePlayerData.php", save, true, false},
        {"header names in any case, spaces around values",
         "POST /a HTTP/1.1\r\nhOsT:x\r\ncontent-LENGTH:   3  \r\n\r\nabc", "POST", "/a", "abc", true, false},
        {"bare line feeds", "GET /healthz HTTP/1.1\nHost: x\n\n", "GET", "/healthz", "", true, false},
        {"a query stays out of the path", "GET /healthz?x=1 HTTP/1.1\r\nHost: x\r\n\r\n", "GET", "/healthz",
         "", true, false},
        {"absolute form", "GET http://x:80/healthz?y HTTP/1.1\r\nHost: x\r\n\r\n", "GET", "/healthz", "",
         true, false},
        {"an empty line before the request", "\r\nGET / HTTP/1.1\r\nHost: x\r\n\r\n", "GET", "/", "", true,
         false},
        {"close asked", "GET / HTTP/1.1\r\nHost: x\r\nConnection: Close\r\n\r\n", "GET", "/", "", false,
         false},
        {"HTTP/1.0 closes by default", "GET / HTTP/1.0\r\n\r\n", "GET", "/", "", false, false},
        {"HTTP/1.0 keep-alive", "GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", "GET", "/", "", true,
         false},
        {"expecting 100-continue",
         "POST /a HTTP/1.1\r\nHost: x\r\nExpect: 100-Continue\r\nContent-Length: 2\r\n\r\nhi", "POST", "/a",
         "hi", true, true},
        {"chunked, with an extension and a trailer",
         "POST /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\nWiki\r\n5\r\npedia\r\n"
         "0\r\nTrailer: 1\r\n\r\n",
         "POST", "/a", "Wikipedia", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerRequest request;
        std::string chunked;
        const HttpParse whole = Parse(c.bytes, request, chunked);
        // The other expectations describe a finished request, so the test stops here when the
        // state is anything else.
        ASSERT_EQ(whole.state, State::Complete);
        // The whole input has to be used up, including what carries no content: the empty line
        // ahead of the request in one case, the last chunk and trailer in another. Bytes left over
        // would be read as the start of the next request on a kept connection.
        EXPECT_EQ(whole.consumed, c.bytes.size());
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.keepAlive, c.keepAlive);
        EXPECT_EQ(request.expectContinue, c.expectContinue);
        // Every shorter prefix waits for more, and says so once the head is there.
        for (size_t cut = 0; cut < c.bytes.size(); ++cut) {
            // A new request for each cut, so that the flag checked below comes from this prefix
            // and not from a longer or earlier parse.
            ServerRequest partial;
            const HttpParse parse = Parse(std::string_view(c.bytes).substr(0, cut), partial, chunked);
            // The loop runs from the empty input to one byte short of the whole. Reporting
            // Complete early would cut a body short, and reporting Invalid would refuse a client
            // whose bytes merely arrive slowly.
            ASSERT_EQ(parse.state, State::Incomplete) << "cut at " << cut;
            // Matters for the cases with a body, where the head can be complete while the request
            // is not. With the body "hi", the cuts that leave none or one of its two bytes must
            // already report the expectation, because such a client may hold back the body until
            // it is answered.
            if (parse.headBytes > 0) {
                EXPECT_EQ(partial.expectContinue, c.expectContinue);
            }
        }
        // Followed by another request, the first one's length stays its own.
        const std::string twice = c.bytes + c.bytes;
        ServerRequest first;
        // Only the length is compared: a parser that ran on into the second copy would report more
        // than one copy's size.
        EXPECT_EQ(Parse(twice, first, chunked).consumed, c.bytes.size());
    }
}

TEST(HttpParserTest, MalformedOrOversizedRequestsAreRefusedWithTheirStatus) {
    HttpLimits limits;
    // Small limits keep the oversized cases short. A value of 300 letters passes the 256 bytes of
    // head, and Host with A to D makes five headers against four allowed.
    limits.maxHeadBytes = 256;
    limits.maxHeaders = 4;
    // The declared length of 101 is one byte over. The chunked case goes over in two steps: 40 is
    // hexadecimal for 64, the first chunk fits, and the second size line brings the sum to 128, so
    // the refusal must come before that chunk's data.
    limits.maxBodyBytes = 100;
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    const Case cases[] = {
        {"no version", "GET /\r\n\r\n", 400},
        {"two spaces", "GET  / HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"target not a path", "GET x/y HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"HTTP/2 over this", "GET / HTTP/2.0\r\nHost: x\r\n\r\n", 505},
        {"no Host in HTTP/1.1", "GET / HTTP/1.1\r\n\r\n", 400},
        {"two Hosts", "GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
        {"space before the colon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", 400},
        {"folded header", "GET / HTTP/1.1\r\nHost: x\r\n y\r\n\r\n", 400},
        {"control character in a value", std::string("GET / HTTP/1.1\r\nHost: x\0y\r\n\r\n", 28), 400},
        {"length not a number", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1e3\r\n\r\n", 400},
        {"negative length", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n", 400},
        {"two different lengths",
         "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
        {"length and chunked together",
         "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"a transfer coding not understood", "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n",
         501},
        {"an expectation not met", "POST / HTTP/1.1\r\nHost: x\r\nExpect: magic\r\n\r\n", 417},
        {"body over the limit, refused before it arrives",
         "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 101\r\n\r\n", 413},
        {"chunked body over the limit",
         "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n" + std::string(64, 'a') +
             "\r\n40\r\n",
         413},
        {"chunk size not hexadecimal",
         "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"chunk longer than its size",
         "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n", 400},
        {"too many headers", "GET / HTTP/1.1\r\nHost: x\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", 431},
        {"headers too large", "GET / HTTP/1.1\r\nHost: x\r\nA: " + std::string(300, 'a') + "\r\n\r\n", 431},
        {"head that never ends", "GET / HTTP/1.1\r\nHost: x\r\nA: " + std::string(300, 'a'), 431},
    };
    for (const Case& c : cases) {
        ServerRequest request;
        std::string chunked;
        const HttpParse parse = Parse(c.bytes, request, chunked, limits);
        // These checks don't stop the test, so one run shows each case that went wrong, labelled
        // by its name.
        EXPECT_EQ(parse.state, State::Invalid) << c.what;
        EXPECT_EQ(parse.status, c.status) << c.what;
        // Compares the characters, not the pointers: a refusal must carry some text, whatever its
        // wording.
        EXPECT_STRNE(parse.reason, "") << c.what;
        // A prefix never reads as a different request; at most it waits for more.
        for (size_t cut = 0; cut < c.bytes.size(); ++cut) {
            const HttpParse prefix =
                Parse(std::string_view(c.bytes).substr(0, cut), request, chunked, limits);
            // Waiting and refusing are both accepted, since some faults show before the last byte
            // and others only at the end. Complete is not, because the server would then act on a
            // request its sender never finished.
            ASSERT_NE(prefix.state, State::Complete) << c.what << ", cut at " << cut;
        }
    }
}

TEST(HttpParserTest, AnIncompleteBodySaysHowManyBytesTheRequestNeeds) {
    const std::string head = "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n";
    ServerRequest request;
    std::string chunked;
    // Three of the 5000 body bytes are there. The head is 51 bytes long, so the answer must be
    // 5051 in all, not the 4997 still to come; a caller can compare it directly with the size of
    // its buffer.
    const HttpParse parse = Parse(head + "abc", request, chunked);
    EXPECT_EQ(parse.state, State::Incomplete);
    EXPECT_EQ(parse.headBytes, head.size());
    EXPECT_EQ(parse.neededBytes, head.size() + 5000);
}

}  // namespace
