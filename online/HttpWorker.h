#pragma once
// The one background thread on which the game's HTTP requests run (libcurl's multi interface:
// many requests in flight at once, no ordering between them). The frame loop never waits for the
// network: a request's completion is handed to its callback on the worker thread, and callers
// move the result to the main thread themselves (NetworkWWW does it through a task).
//
// Certificates are always verified. Requests to a host other than loopback must use https.

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HttpRequest {
    std::string url;
    std::string body;  // sent with POST; empty and `post` false for a GET
    bool post = false;
    std::vector<std::string> headers;  // "Name: value"
    long timeoutSeconds = 30;
};

struct HttpAnswer {
    bool ok = false;    // a 2xx status arrived
    long status = 0;    // 0 when no answer arrived at all
    std::string body;   // the answer's body (also of an error status)
    std::string error;  // why it failed, for the log or the handler
};

class HttpWorker {
public:
    using Done = std::function<void(HttpAnswer answer)>;

    // The process-wide worker, started on first use and stopped at exit.
    static HttpWorker& Instance();

    HttpWorker();
    // Aborts what is still in flight (callbacks of aborted requests do not run) and joins.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Queues the request; `done` runs once, on the worker thread.
    void Send(HttpRequest request, Done done);

    // Whether a URL may be requested at all: https, or http to a loopback host.
    static bool IsAllowedUrl(const std::string& url);

private:
    struct State;
    std::unique_ptr<State> state_;
};
