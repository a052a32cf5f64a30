#pragma once
// The record server: its endpoints (RecordRoutes.h) behind an HTTP front. Plain HTTP is served
// by the server's own event loop (EventLoopServer.h); HTTPS by the TLS library's server, one
// thread per connection, over the same endpoints.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "server/IdTokenVerifier.h"
#include "server/RecordStore.h"
#include "server/RequestLog.h"

class EventLoopServer;
class RecordRoutes;
class TlsFront;

struct RecordServerOptions {
    size_t maxBodyBytes = 1 << 20;  // larger bodies are answered 413
    // Event-loop threads serving plain HTTP; 0 picks a number that suits the machine.
    int loopThreads = 0;
    // Threads for requests that may block (a PostgreSQL store, sign-in); with TLS, the threads
    // serving connections, one each while it is open.
    int threads = 64;
    // A request must arrive whole within this; an idle kept-alive connection is closed after it;
    // an answer the client does not take within it is dropped with its connection.
    std::chrono::milliseconds timeout{10000};
    std::string tlsCertificate;  // both set: serve HTTPS
    std::string tlsPrivateKey;
    std::optional<IdTokenSettings> idToken;  // unset: /Account/IdToken is not offered
    std::string eventsFolder;                // empty: /Events is not offered
};

class RecordServer {
public:
    // Throws std::runtime_error when TLS files or the identity provider's keys cannot be read.
    RecordServer(RecordStore& store, RequestLog& log, RecordServerOptions options);
    ~RecordServer();
    RecordServer(const RecordServer&) = delete;
    RecordServer& operator=(const RecordServer&) = delete;

    // Binds the listening socket; port 0 picks a free one. The bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); the requests in flight when it is called are answered first.
    bool Serve();
    // Callable from any thread (a signal watcher); also before Serve() has started.
    void Stop();
    bool IsRunning() const;

private:
    std::unique_ptr<RecordRoutes> routes_;
    std::unique_ptr<EventLoopServer> loop_;
    std::unique_ptr<TlsFront> tls_;
};
