#pragma once
// An HTTP request and answer as the record server's routes see them, whatever carried them (the
// event loop's own HTTP/1.1, or the TLS library's server). A request only views bytes owned by
// whoever received it; they stay valid until the request is answered.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HttpHeader {
    std::string_view name;
    std::string_view value;
};

struct ServerRequest {
    std::string_view method;
    std::string_view target;  // as sent: path and query
    std::string_view path;    // the target without its query
    int minorVersion = 1;     // HTTP/1.0 or HTTP/1.1
    std::vector<HttpHeader> headers;
    std::string_view body;
    std::string_view remote;  // the peer's address, for the log

    // Set from the headers by the parser.
    bool keepAlive = true;
    bool expectContinue = false;
    bool chunked = false;
    size_t contentLength = 0;

    // The first header of that name (names compare without case), or empty.
    std::string_view Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

struct ServerResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // beyond type, length, connection

    static ServerResponse Text(int status, std::string text) {
        ServerResponse response;
        response.status = status;
        response.body = std::move(text);
        return response;
    }
};

// Called exactly once with the answer to a request, on any thread.
using HttpReply = std::function<void(ServerResponse&&)>;

// "OK", "Not Found", ... ("Unknown" for a status without a name here).
std::string_view HttpReasonPhrase(int status);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
