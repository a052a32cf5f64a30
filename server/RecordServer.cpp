#include "server/RecordServer.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "server/EventLoopServer.h"
#include "server/RecordRoutes.h"

namespace {

// The routes' answer to a request, waited for on this thread (the TLS server's threads block).
ServerResponse AnswerNow(RecordRoutes& routes, const ServerRequest& request) {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<ServerResponse> answer;
    RouteScratch scratch;
    routes.Handle(request, scratch, [&](ServerResponse&& response) {
        // Notified under the lock: the waiter's locals must outlive the notification.
        const std::lock_guard lock(mutex);
        answer = std::move(response);
        answered.notify_one();
    });
    std::unique_lock lock(mutex);
    answered.wait(lock, [&] { return answer.has_value(); });
    return std::move(*answer);
}

// When the request entered routing, per request thread: the TLS server serves a connection on
// one thread from its first byte to its answer, and the logger runs on that thread after it.
thread_local std::chrono::steady_clock::time_point requestStart;
thread_local bool requestRouted = false;
thread_local size_t requestBodyBytes = 0;

}  // namespace

// HTTPS through the TLS library's server: a thread per connection, over the same routes.
class TlsFront {
public:
    TlsFront(RecordRoutes& routes, RequestLog& log, const RecordServerOptions& options)
        : routes_(routes), log_(log), maxBodyBytes_(options.maxBodyBytes) {
        for (const std::string& file : {options.tlsCertificate, options.tlsPrivateKey}) {
            if (file.empty() || !std::filesystem::is_regular_file(file)) {
                throw std::runtime_error("TLS needs a readable certificate and private key file");
            }
        }
        http_ = std::make_unique<httplib::SSLServer>(options.tlsCertificate.c_str(),
                                                     options.tlsPrivateKey.c_str());
        if (!http_->is_valid()) throw std::runtime_error("the TLS certificate or key cannot be used");
        const int threads = std::max(1, options.threads);
        http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
        http_->set_payload_max_length(options.maxBodyBytes);
        // Clients keep their connection for many requests; the library's default of five would
        // make every busy client reconnect all the time.
        const auto seconds =
            std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(options.timeout).count());
        http_->set_keep_alive_max_count(100000);
        http_->set_keep_alive_timeout(seconds);
        http_->set_read_timeout(seconds);
        http_->set_write_timeout(seconds);
        http_->set_tcp_nodelay(true);
        // The accept loop waits this long for a connection before looking again; the library's
        // default of zero makes it spin on a core even when no client is there.
        http_->set_idle_interval(0, 200000);
        Route();
    }

    int Bind(const std::string& host, int port) {
        if (port == 0) return http_->bind_to_any_port(host);
        return http_->bind_to_port(host, port) ? port : -1;
    }
    bool Serve() { return stopRequested_ || http_->listen_after_bind(); }
    void Stop() {
        stopRequested_ = true;
        http_->stop();
    }
    bool IsRunning() const { return http_->is_running(); }

private:
    static ServerRequest Convert(const httplib::Request& request, std::string_view body) {
        ServerRequest converted;
        converted.method = request.method;
        converted.target = request.path;
        converted.path = request.path;
        converted.body = body;
        converted.remote = request.remote_addr;
        for (const auto& [name, value] : request.headers) converted.headers.push_back({name, value});
        return converted;
    }
    static void Deliver(ServerResponse&& answer, httplib::Response& response) {
        response.status = answer.status;
        for (auto& [name, value] : answer.headers) response.set_header(name, value);
        response.set_content(std::move(answer.body), answer.contentType.c_str());
    }

    void Route() {
        // Everything but a POST is answered before the library looks for a body: the routes
        // know every path and method.
        http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            requestStart = std::chrono::steady_clock::now();
            requestRouted = true;
            if (request.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
            Deliver(AnswerNow(routes_, Convert(request, {})), response);
            return httplib::Server::HandlerResponse::Handled;
        });
        // The body is read here rather than by the library, which would refuse form bodies over
        // 8 KiB (a profile and a run are more); the size limit still holds.
        http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) {
            std::string body;
            const bool read = reader([&](const char* data, size_t length) {
                if (body.size() + length > maxBodyBytes_) return false;
                body.append(data, length);
                return true;
            });
            requestBodyBytes = body.size();
            if (!read) {
                Deliver(ServerResponse::Text(413, "the body is larger than allowed"), response);
                return;
            }
            Deliver(AnswerNow(routes_, Convert(request, body)), response);
        });
        http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return;
            if (response.status == 413) response.set_content("the body is larger than allowed", kText);
            if (response.status == 404) response.set_content("no such endpoint", kText);
        });
        http_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            RequestLogEntry entry;
            entry.method = request.method;
            entry.path = request.path;
            entry.status = response.status;
            if (requestRouted) {
                entry.milliseconds =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart)
                        .count();
            }
            requestRouted = false;
            entry.bytesIn = requestBodyBytes;
            requestBodyBytes = 0;
            entry.bytesOut = response.body.size();
            entry.remote = request.remote_addr;
            log_.Add(entry);
        });
    }

    static constexpr const char* kText = "text/plain; charset=utf-8";
    RecordRoutes& routes_;
    RequestLog& log_;
    size_t maxBodyBytes_;
    std::unique_ptr<httplib::SSLServer> http_;
    std::atomic<bool> stopRequested_ = false;  // the library forgets a stop that precedes listening
};

RecordServer::RecordServer(RecordStore& store, RequestLog& log, RecordServerOptions options)
    : routes_(std::make_unique<RecordRoutes>(store, options.idToken, options.eventsFolder)) {
    if (!options.tlsCertificate.empty() || !options.tlsPrivateKey.empty()) {
        tls_ = std::make_unique<TlsFront>(*routes_, log, options);
        return;
    }
    EventLoopOptions loop;
    loop.loopThreads = options.loopThreads;
    loop.blockingThreads = options.threads;
    loop.limits.maxBodyBytes = options.maxBodyBytes;
    loop.requestTimeout = loop.idleTimeout = loop.writeTimeout = options.timeout;
    loop_ = std::make_unique<EventLoopServer>(*routes_, log, loop);
}

RecordServer::~RecordServer() = default;

int RecordServer::Bind(const std::string& host, int port) {
    return tls_ ? tls_->Bind(host, port) : loop_->Bind(host, port);
}

bool RecordServer::Serve() {
    return tls_ ? tls_->Serve() : loop_->Serve();
}

void RecordServer::Stop() {
    if (tls_) {
        tls_->Stop();
    } else {
        loop_->Stop();
    }
}

bool RecordServer::IsRunning() const {
    return tls_ ? tls_->IsRunning() : loop_->IsRunning();
}
