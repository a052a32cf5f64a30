#pragma once
// HTTP/1.1 requests read from bytes: a pure function of what has arrived so far, so every rule
// is tested without a socket, and a request split anywhere reads the same as in one piece.
//
// The caller keeps the bytes of a connection in one buffer and calls ParseHttpRequest on what
// has not been consumed yet. While the answer is Incomplete it reads more and asks again
// (`neededBytes`, when known, says how much is worth waiting for); Complete gives the request and
// how many bytes it took; Invalid gives the status to answer, after which the connection closes
// (what follows a malformed request cannot be trusted to start a request).

#include <cstddef>
#include <string>
#include <string_view>

#include "server/HttpMessage.h"

struct HttpLimits {
    size_t maxHeadBytes = 16 * 1024;  // request line and headers; more is 431
    size_t maxHeaders = 100;          // more is 431
    size_t maxBodyBytes = 1 << 20;    // more is 413
};

struct HttpParse {
    enum class State { Incomplete, Complete, Invalid };
    State state = State::Incomplete;
    // Complete: the bytes the whole request took. Incomplete: 0.
    size_t consumed = 0;
    // The request line and headers have all arrived (their size); the request's fields but the
    // body are set. 0 while they have not.
    size_t headBytes = 0;
    // Incomplete with a known length: the total the request needs; 0 when not known yet.
    size_t neededBytes = 0;
    // Invalid: the status to answer and why, for the answer's text.
    int status = 0;
    const char* reason = "";
};

// Reads one request from the start of `bytes`. The request's views point into `bytes`, except a
// chunked body, which is decoded into `chunkedBody` (and the body views that).
HttpParse ParseHttpRequest(std::string_view bytes, const HttpLimits& limits, ServerRequest& request,
                           std::string& chunkedBody);
