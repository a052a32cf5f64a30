#pragma once
// The record server's HTTP/1.1 front: a few loop threads, each with its own epoll, serve every
// connection, instead of a sleeping thread per connection and a wake-up per request. The first
// loop accepts and deals the connections out in turn. A connection reads into one buffer of its
// own (a whole save in one read), answers its requests in order (keep-alive and pipelining), and
// holds a request that waits for its commit without holding a thread: the store's writer hands
// the answers back to the loop (a queue and one eventfd wake-up for all of a batch's answers on
// that loop). Requests that may block (RecordRoutes::MayBlock) go to a pool of threads and come
// back the same way.
//
// No input stalls a loop: a request must arrive whole within `requestTimeout`, an answer be
// taken within `writeTimeout`, a kept-alive connection with nothing to do is closed after
// `idleTimeout`, and running out of file descriptors pauses accepting instead of spinning.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "server/HttpParser.h"

class RecordRoutes;
class RequestLog;

struct EventLoopOptions {
    int loopThreads = 0;       // 0: a number that suits the machine (DefaultLoopThreads)
    int blockingThreads = 64;  // the most threads answering requests that may block
    HttpLimits limits;
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds idleTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
};

class EventLoopServer {
public:
    EventLoopServer(RecordRoutes& routes, RequestLog& log, EventLoopOptions options);
    ~EventLoopServer();
    EventLoopServer(const EventLoopServer&) = delete;
    EventLoopServer& operator=(const EventLoopServer&) = delete;

    // Binds the listening socket; port 0 picks a free one. The bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(): then stops accepting, closes idle connections, answers every request
    // that has arrived or is arriving, and returns once no connection is left.
    bool Serve();
    // Callable from any thread (a signal watcher); also before Serve() has started.
    void Stop();
    bool IsRunning() const { return running_; }

    // Half the cores, at most 8, at least 1: the store's writer, the log and the clients (on a
    // loopback test, the load generator) need the rest.
    static int DefaultLoopThreads();

private:
    class Loop;
    struct Connection;
    class BlockingPool;

    RecordRoutes& routes_;
    RequestLog& log_;
    EventLoopOptions options_;
    int listener_ = -1;
    std::vector<std::unique_ptr<Loop>> loops_;
    std::unique_ptr<BlockingPool> blocking_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> acceptStopped_ = false;  // the listening socket is closed
    std::atomic<bool> running_ = false;
};
