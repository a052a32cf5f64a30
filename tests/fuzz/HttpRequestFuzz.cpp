// libFuzzer harness of the record server's request parser: any bytes, as a connection would have
// buffered them. The parser must answer without a crash or a hang, and consistently: a request it
// reads takes no more bytes than there are, its body lies within them (or in the decoded chunks),
// one byte less only waits for more, and exactly its bytes read as the very same request.
//     build/fuzz/tests/fuzz/reeldebt-fuzz-http -max_total_time=60

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/HttpParser.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    HttpLimits limits;
    limits.maxHeadBytes = 1024;  // small limits, so the fuzzer reaches them
    limits.maxHeaders = 8;
    limits.maxBodyBytes = 4096;
    ServerRequest request;
    std::string chunked;
    const HttpParse parse = ParseHttpRequest(bytes, limits, request, chunked);
    if (parse.state == HttpParse::State::Invalid) {
        Require(parse.status >= 400 && parse.status < 600);
        return 0;
    }
    if (parse.state == HttpParse::State::Incomplete) return 0;
    Require(parse.consumed <= size && parse.headBytes <= parse.consumed);
    Require(request.body.size() <= limits.maxBodyBytes);
    const std::string body(request.body);
    if (!request.chunked) {
        Require(request.body.data() >= bytes.data() &&
                request.body.data() + request.body.size() <= bytes.data() + size);
    }
    ServerRequest shorter;
    std::string shorterChunks;
    Require(ParseHttpRequest(bytes.substr(0, parse.consumed - 1), limits, shorter, shorterChunks).state ==
            HttpParse::State::Incomplete);
    ServerRequest exact;
    std::string exactChunks;
    const HttpParse again = ParseHttpRequest(bytes.substr(0, parse.consumed), limits, exact, exactChunks);
    Require(again.state == HttpParse::State::Complete && again.consumed == parse.consumed);
    Require(exact.body == body && exact.method == request.method && exact.path == request.path);
    return 0;
}
