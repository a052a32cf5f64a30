#include "server/EventLoopServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "server/RecordRoutes.h"
#include "server/RequestLog.h"

namespace {

using Clock = std::chrono::steady_clock;

// A save (about 13 KB of form and its headers) arrives in one read.
constexpr size_t kInitialBuffer = 32 * 1024;
// Room worth a read: below this, the buffer is compacted or grown first.
constexpr size_t kMinReadRoom = 8 * 1024;
// A connection keeps at most this much output capacity between answers.
constexpr size_t kKeptOutputCapacity = 256 * 1024;
// After refusing a request (or answering with "Connection: close") the connection reads and
// drops what the client still sends, for at most this long, before closing: closing with unread
// bytes would reset the connection and could destroy the answer before the client reads it.
constexpr auto kLingerTime = std::chrono::milliseconds(2000);
// How long accepting pauses when the process is out of file descriptors.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

thread_local void* currentLoop = nullptr;

void AppendNumber(std::string& out, size_t number) {
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, number);
    out.append(text, written.ptr);
}

// The status line, headers and body of an answer.
void AppendResponse(std::string& out, const ServerResponse& response, bool headOnly, bool close,
                    bool keepAliveHttp10) {
    out += "HTTP/1.1 ";
    AppendNumber(out, static_cast<size_t>(response.status));
    out += ' ';
    out += HttpReasonPhrase(response.status);
    out += "\r\nContent-Type: ";
    out += response.contentType;
    out += "\r\nContent-Length: ";
    AppendNumber(out, response.body.size());
    out += "\r\n";
    for (const auto& [name, value] : response.headers) {
        out += name;
        out += ": ";
        out += value;
        out += "\r\n";
    }
    if (close) {
        out += "Connection: close\r\n";
    } else if (keepAliveHttp10) {
        out += "Connection: keep-alive\r\n";
    }
    out += "\r\n";
    if (!headOnly) out += response.body;
}

std::string PeerAddress(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    }
    return text;
}

}  // namespace

// Threads for the requests that may block, started as they are needed.
class EventLoopServer::BlockingPool {
public:
    explicit BlockingPool(int maxThreads) : maxThreads_(std::max(1, maxThreads)) {}
    ~BlockingPool() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void Post(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (idle_ == 0 && static_cast<int>(threads_.size()) < maxThreads_) {
                threads_.emplace_back([this] { Work(); });
            }
        }
        wake_.notify_one();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const int maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool stopping_ = false;
};

struct EventLoopServer::Connection {
    Loop* loop = nullptr;
    int fd = -1;
    std::string remote;

    // What has arrived: [begin, filled) is not consumed yet.
    std::unique_ptr<char[]> buffer;
    size_t capacity = 0;
    size_t begin = 0;
    size_t filled = 0;
    std::string out;  // [outSent, size) is not sent yet
    size_t outSent = 0;

    ServerRequest request;
    std::string chunkedBody;
    RouteScratch scratch;
    size_t requestBytes = 0;  // of the request with the routes
    Clock::time_point handlingSince;

    bool busy = false;               // a request is with the routes: its bytes must stay where they are
    bool closing = false;            // close once the output is sent
    bool lingering = false;          // write side shut; dropping input until the client closes
    bool peerClosed = false;         // the client will send nothing more
    bool closed = false;             // the socket is gone; the object waits for its answer
    bool continueSent = false;       // "100 Continue" for the request that is arriving
    Clock::time_point requestSince;  // the first byte of the request that is arriving
    Clock::time_point lastActivity;

    std::string_view Unconsumed() const { return {buffer.get() + begin, filled - begin}; }
    bool OutputPending() const { return outSent < out.size(); }
};

class EventLoopServer::Loop {
public:
    explicit Loop(EventLoopServer& server) : server_(server) {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epoll_ < 0 || wakeFd_ < 0) throw std::runtime_error("cannot create an event loop");
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = &wakeFd_;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wakeFd_, &event);
    }
    ~Loop() {
        for (auto& [key, connection] : connections_) {
            if (!connection->closed) close(connection->fd);
        }
        for (auto& [fd, remote] : mailbox_.arrivals) close(fd);
        close(wakeFd_);
        close(epoll_);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    void Listen(int listener) {
        listener_ = listener;
        WatchListener(true);
    }
    void Start() {
        thread_ = std::thread([this] { Run(); });
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    void Wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
    }

    // From any thread: a connection accepted by another loop.
    void Adopt(int fd, std::string remote) {
        if (currentLoop == this) {
            AddConnection(fd, std::move(remote));
            return;
        }
        Post([&](Mailbox& mailbox) { mailbox.arrivals.emplace_back(fd, std::move(remote)); });
    }

    // From any thread: the answer to the connection's request.
    void Answer(Connection& connection, ServerResponse&& response) {
        if (currentLoop == this) {
            // Answered while the loop was handing the request over: the loop goes on with the
            // connection itself once the routes return.
            Finish(connection, std::move(response));
            return;
        }
        Post([&](Mailbox& mailbox) { mailbox.answers.emplace_back(&connection, std::move(response)); });
    }

private:
    struct Mailbox {
        std::vector<std::pair<Connection*, ServerResponse>> answers;
        std::vector<std::pair<int, std::string>> arrivals;
    };

    // Adds to the mailbox; the loop is woken once per batch of letters, not once per letter.
    template <typename Add>
    void Post(Add add) {
        bool wake = false;
        {
            const std::lock_guard lock(mailboxMutex_);
            add(mailbox_);
            wake = !woken_;
            woken_ = true;
        }
        if (wake) Wake();
    }

    void Run() {
        currentLoop = this;
        std::vector<epoll_event> events(256);
        const auto sweepEvery =
            std::clamp(std::min({server_.options_.requestTimeout, server_.options_.idleTimeout,
                                 server_.options_.writeTimeout}) /
                           4,
                       std::chrono::milliseconds(5), std::chrono::milliseconds(250));
        Clock::time_point lastSweep = Clock::now();
        for (;;) {
            const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                                         static_cast<int>(sweepEvery.count()));
            now_ = Clock::now();
            timeText_.clear();
            for (int i = 0; i < count; ++i) {
                void* tag = events[i].data.ptr;
                if (tag == &wakeFd_) {
                    ReadMailbox();
                } else if (tag == &listener_) {
                    AcceptAll();
                } else {
                    OnSocketEvent(*static_cast<Connection*>(tag), events[i].events);
                }
            }
            if (server_.stopping_ && !stopSeen_) BeginStop();
            if (now_ - lastSweep >= sweepEvery) {
                Sweep();
                lastSweep = now_;
            }
            server_.log_.AddLines(logLines_);
            BuryClosed();
            if (stopSeen_ && server_.acceptStopped_ && connections_.empty()) {
                // Connections the first loop accepted before it stopped may still be on their
                // way here; once it has stopped, none can follow them.
                ReadMailbox();
                BuryClosed();
                if (connections_.empty()) break;
            }
        }
        currentLoop = nullptr;
    }

    void WatchListener(bool watch) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = &listener_;
        epoll_ctl(epoll_, watch ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, listener_, &event);
        listenerWatched_ = watch;
    }

    void AcceptAll() {
        for (;;) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            const int fd = accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length,
                                   SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // The waiting connection stays ready: watching the listener now would wake
                    // the loop at once, over and over. Look again a little later.
                    // Straight to the standard error: with no descriptor left, nothing that might
                    // need one (a log file, a sanitizer's probe) may run here.
                    std::fprintf(stderr, "reeldebt-server: cannot accept a connection: %s\n",
                                 std::strerror(errno));
                    WatchListener(false);
                    acceptPausedUntil_ = now_ + kAcceptPause;
                }
                return;
            }
            const int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            Loop& target = *server_.loops_[nextLoop_++ % server_.loops_.size()];
            target.Adopt(fd, PeerAddress(address));
        }
    }

    void AddConnection(int fd, std::string remote) {
        auto connection = std::make_unique<Connection>();
        connection->loop = this;
        connection->fd = fd;
        connection->remote = std::move(remote);
        connection->request.remote = connection->remote;
        connection->lastActivity = now_;
        epoll_event event{};
        // Edge-triggered: told once when something changes, the connection reads (and writes)
        // until the socket has no more, with no poll before each read.
        event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
        event.data.ptr = connection.get();
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
            close(fd);
            return;
        }
        Connection* key = connection.get();
        connections_.emplace(key, std::move(connection));
        if (stopSeen_) {
            // Accepted just before the stop: a request already sent is answered, a connection
            // with nothing to do is closed like every other idle one.
            Pump(*key);
            if (!key->closed && !key->busy && !key->OutputPending() && key->filled == key->begin) Close(*key);
        }
    }

    void ReadMailbox() {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
        {
            const std::lock_guard lock(mailboxMutex_);
            std::swap(mailbox_, inbox_);
            woken_ = false;
        }
        for (auto& [fd, remote] : inbox_.arrivals) AddConnection(fd, std::move(remote));
        for (auto& [connection, response] : inbox_.answers) {
            Finish(*connection, std::move(response));
            if (!connection->closed) Pump(*connection);
        }
        inbox_.arrivals.clear();
        inbox_.answers.clear();
    }

    void OnSocketEvent(Connection& connection, uint32_t events) {
        if (connection.closed) return;
        if (events & EPOLLERR) {
            Close(connection);
            return;
        }
        if (events & (EPOLLRDHUP | EPOLLHUP)) connection.peerClosed = true;
        Pump(connection);
    }

    // Moves the connection on as far as it goes now: sends what is waiting, answers the
    // requests that have arrived (in order, one at a time), reads what the socket holds.
    void Pump(Connection& connection) {
        for (;;) {
            if (connection.closed || connection.busy) return;
            if (!Send(connection) || connection.OutputPending()) return;
            if (connection.lingering) {
                if (!DropInput(connection)) return;
                continue;
            }
            if (connection.closing) {
                Linger(connection);
                continue;
            }
            if (connection.filled > connection.begin) {
                const HttpParse parse = ParseHttpRequest(connection.Unconsumed(), server_.options_.limits,
                                                         connection.request, connection.chunkedBody);
                if (parse.state == HttpParse::State::Complete) {
                    Dispatch(connection, parse.consumed);
                    continue;
                }
                if (parse.state == HttpParse::State::Invalid) {
                    Refuse(connection, parse.status, parse.reason);
                    continue;
                }
                if (parse.headBytes > 0 && connection.request.expectContinue && !connection.continueSent) {
                    // The client waits for this before it sends the body (libcurl does for a
                    // body over 1 KiB, for a second).
                    connection.continueSent = true;
                    connection.out += "HTTP/1.1 100 Continue\r\n\r\n";
                    continue;
                }
                if (!MakeRoom(connection, parse.neededBytes)) {
                    Refuse(connection, 413, "the body is larger than allowed");
                    continue;
                }
            } else if (connection.capacity == 0) {
                MakeRoom(connection, 0);
            }
            if (!Receive(connection)) return;
        }
    }

    // Room to read into, for a request of `needed` bytes when known. False when the request
    // cannot fit in what a connection may hold.
    bool MakeRoom(Connection& connection, size_t needed) {
        const HttpLimits& limits = server_.options_.limits;
        const size_t pending = connection.filled - connection.begin;
        const size_t wanted = std::max({needed, pending + kMinReadRoom, kInitialBuffer});
        // A chunked body's framing may add to it; anything beyond this is not a body we take.
        const size_t most = 2 * (limits.maxBodyBytes + limits.maxHeadBytes) + kMinReadRoom;
        if (wanted > most) return false;
        if (connection.capacity - connection.begin >= wanted) return true;
        if (connection.capacity >= wanted) {
            std::memmove(connection.buffer.get(), connection.buffer.get() + connection.begin, pending);
        } else {
            const size_t capacity = std::min(most, std::max(wanted, 2 * connection.capacity));
            auto grown = std::make_unique<char[]>(capacity);
            if (pending > 0) std::memcpy(grown.get(), connection.buffer.get() + connection.begin, pending);
            connection.buffer = std::move(grown);
            connection.capacity = capacity;
        }
        connection.begin = 0;
        connection.filled = pending;
        return true;
    }

    // Reads what the socket holds, as far as the buffer goes. False when there is nothing more
    // to do until the socket says so (or the connection was closed).
    bool Receive(Connection& connection) {
        if (connection.filled == connection.begin) connection.requestSince = now_;
        const ssize_t got = recv(connection.fd, connection.buffer.get() + connection.filled,
                                 connection.capacity - connection.filled, 0);
        if (got > 0) {
            connection.filled += static_cast<size_t>(got);
            connection.lastActivity = now_;
            return true;
        }
        if (got < 0 && errno == EINTR) return true;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Nothing more for now. A client that has shut its side with only part of a
            // request sent will not send the rest.
            if (connection.peerClosed) Close(connection);
            return false;
        }
        // The client closed (or the connection broke) with no whole request waiting.
        Close(connection);
        return false;
    }

    // Sends what is waiting. False when the connection broke (and is closed).
    bool Send(Connection& connection) {
        while (connection.OutputPending()) {
            const ssize_t sent = send(connection.fd, connection.out.data() + connection.outSent,
                                      connection.out.size() - connection.outSent, MSG_NOSIGNAL);
            if (sent > 0) {
                connection.outSent += static_cast<size_t>(sent);
                connection.lastActivity = now_;
            } else if (sent < 0 && errno == EINTR) {
                continue;
            } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return true;  // EPOLLOUT says when there is room again
            } else {
                Close(connection);
                return false;
            }
        }
        connection.out.clear();
        connection.outSent = 0;
        if (connection.out.capacity() > kKeptOutputCapacity) connection.out.shrink_to_fit();
        return true;
    }

    void Dispatch(Connection& connection, size_t requestBytes) {
        connection.busy = true;
        connection.requestBytes = requestBytes;
        connection.handlingSince = now_;
        Connection* target = &connection;
        HttpReply reply = [target](ServerResponse&& response) {
            target->loop->Answer(*target, std::move(response));
        };
        RecordRoutes& routes = server_.routes_;
        if (routes.MayBlock(connection.request)) {
            server_.blocking_->Post([&routes, target, reply = std::move(reply)]() mutable {
                routes.Handle(target->request, target->scratch, std::move(reply));
            });
        } else {
            routes.Handle(connection.request, connection.scratch, std::move(reply));
        }
    }

    // The routes' answer: queued for sending, logged, and the request's bytes let go.
    void Finish(Connection& connection, ServerResponse&& response) {
        const ServerRequest& request = connection.request;
        Log(request, response,
            std::chrono::duration<double, std::milli>(Clock::now() - connection.handlingSince).count());
        connection.busy = false;
        if (connection.closed) {
            dead_.push_back(&connection);
            return;
        }
        const bool close = !request.keepAlive || server_.stopping_;
        AppendResponse(connection.out, response, request.method == "HEAD", close,
                       request.minorVersion == 0 && request.keepAlive);
        connection.closing = close;
        connection.continueSent = false;
        // The request's views end with it (its bytes may be moved or freed from here on).
        connection.request.method = connection.request.target = connection.request.path = {};
        connection.request.body = {};
        connection.request.headers.clear();
        connection.begin += connection.requestBytes;
        if (connection.begin == connection.filled) {
            connection.begin = connection.filled = 0;
            // One large request does not make every connection keep a large buffer.
            if (connection.capacity > 2 * kInitialBuffer) {
                connection.buffer.reset();
                connection.capacity = 0;
            }
        } else {
            connection.requestSince = now_;  // the next request has begun arriving
        }
    }

    // A request that is not answered by the routes (malformed, too large, too slow): the answer
    // says why, and the connection closes after it.
    void Refuse(Connection& connection, int status, const char* reason) {
        ServerResponse response = ServerResponse::Text(status, reason);
        Log(connection.request, response, -1);
        AppendResponse(connection.out, response, false, true, false);
        connection.closing = true;
    }

    void Log(const ServerRequest& request, const ServerResponse& response, double milliseconds) {
        if (timeText_.empty()) timeText_ = RequestLog::TimeNow();
        RequestLogEntry entry;
        entry.method = request.method;
        entry.path = request.path;
        entry.status = response.status;
        entry.milliseconds = milliseconds;
        entry.bytesIn = request.body.size();
        entry.bytesOut = response.body.size();
        entry.remote = request.remote;
        logLines_ += RequestLog::FormatLine(entry, timeText_);
        logLines_ += '\n';
    }

    // The answer is out: shut the sending side and wait for the client to close.
    void Linger(Connection& connection) {
        shutdown(connection.fd, SHUT_WR);
        connection.lingering = true;
        connection.closing = false;
        connection.requestSince = now_;
    }

    // Drops what arrives while lingering. True while there may be more to read at once.
    bool DropInput(Connection& connection) {
        char sink[16 * 1024];
        const ssize_t got = recv(connection.fd, sink, sizeof sink, 0);
        if (got > 0 || (got < 0 && errno == EINTR)) return true;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        Close(connection);
        return false;
    }

    void Close(Connection& connection) {
        if (connection.closed) return;
        close(connection.fd);
        connection.closed = true;
        // A connection whose request is with the routes is let go when its answer comes.
        if (!connection.busy) dead_.push_back(&connection);
    }

    void BuryClosed() {
        for (Connection* connection : dead_) connections_.erase(connection);
        dead_.clear();
    }

    // Stops accepting (the first loop) and closes the connections that have nothing to do; the
    // others close after their next answer.
    void BeginStop() {
        stopSeen_ = true;
        if (listener_ >= 0) {
            // Closed rather than only not watched: the kernel would go on accepting into the
            // backlog, and those clients would wait for nothing.
            if (listenerWatched_) WatchListener(false);
            close(listener_);
            listener_ = -1;
            server_.listener_ = -1;
            server_.acceptStopped_ = true;
            for (auto& loop : server_.loops_) loop->Wake();
        }
        for (auto& [key, connection] : connections_) {
            if (!connection->busy && !connection->OutputPending() &&
                connection->filled == connection->begin) {
                Close(*connection);
            }
        }
    }

    void Sweep() {
        const EventLoopOptions& options = server_.options_;
        if (listener_ >= 0 && !listenerWatched_ && !stopSeen_ && now_ >= acceptPausedUntil_) {
            WatchListener(true);
            AcceptAll();
        }
        for (auto& [key, connection] : connections_) {
            Connection& c = *connection;
            if (c.closed || c.busy) continue;
            if (c.lingering) {
                if (now_ - c.requestSince > kLingerTime) Close(c);
            } else if (c.OutputPending()) {
                if (now_ - c.lastActivity > options.writeTimeout) Close(c);
            } else if (c.filled > c.begin) {
                if (now_ - c.requestSince > options.requestTimeout) {
                    Refuse(c, 408, "the request did not arrive in time");
                    Pump(c);
                }
            } else if (now_ - c.lastActivity > options.idleTimeout) {
                Close(c);
            }
        }
    }

    EventLoopServer& server_;
    int epoll_ = -1;
    int wakeFd_ = -1;
    int listener_ = -1;
    bool listenerWatched_ = false;
    Clock::time_point acceptPausedUntil_{};
    size_t nextLoop_ = 0;
    std::thread thread_;

    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
    std::vector<Connection*> dead_;
    bool stopSeen_ = false;
    Clock::time_point now_ = Clock::now();
    std::string timeText_;
    std::string logLines_;

    std::mutex mailboxMutex_;
    Mailbox mailbox_;
    bool woken_ = false;
    Mailbox inbox_;  // the loop's own, swapped with the mailbox
};

EventLoopServer::EventLoopServer(RecordRoutes& routes, RequestLog& log, EventLoopOptions options)
    : routes_(routes), log_(log), options_(options) {
    const int loops = options_.loopThreads > 0 ? options_.loopThreads : DefaultLoopThreads();
    for (int i = 0; i < loops; ++i) loops_.push_back(std::make_unique<Loop>(*this));
    blocking_ = std::make_unique<BlockingPool>(options_.blockingThreads);
}

EventLoopServer::~EventLoopServer() {
    Stop();
    for (auto& loop : loops_) loop->Join();
    blocking_.reset();
    loops_.clear();
    if (listener_ >= 0) close(listener_);
}

int EventLoopServer::DefaultLoopThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, 8);
}

int EventLoopServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (const addrinfo* candidate = found; candidate && fd < 0; candidate = candidate->ai_next) {
        fd = socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                    candidate->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(fd, candidate->ai_addr, candidate->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) return -1;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    const int boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                            : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    if (listener_ >= 0) close(listener_);
    listener_ = fd;
    return boundPort;
}

bool EventLoopServer::Serve() {
    if (listener_ < 0) return false;
    if (stopping_) return true;
    running_ = true;
    loops_.front()->Listen(listener_);
    for (auto& loop : loops_) loop->Start();
    for (auto& loop : loops_) loop->Join();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    running_ = false;
    return true;
}

void EventLoopServer::Stop() {
    stopping_ = true;
    for (auto& loop : loops_) loop->Wake();
}
