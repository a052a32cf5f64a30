/*
 * Runs HTTP transfers through one libcurl multi handle driven by a background thread. Send checks
 * the address, queues a Transfer under the mutex and wakes the thread; Loop starts what is queued,
 * drives the transfers and passes finished ones to Finish, which builds the answer and calls back.
 * The mutex covers the queue and the stop flag, while the map of running transfers belongs to the
 * thread alone. A slow callback holds up the other transfers.
 */
#include "online/HttpWorker.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace {

// libcurl may call this several times per answer, with one piece each time; returning any other
// size than the piece's would abort the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The host of an http(s) URL, without port or brackets.
std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return {};
    std::string rest = url.substr(start + 3);
    // The path is cut off first, so an '@' or ':' in it cannot be taken for part of the host.
    // "user@[::1]:8080/x" becomes "user@[::1]:8080", then "[::1]:8080", then "::1".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    rest = rest.substr(rest.find('@') == std::string::npos ? 0 : rest.find('@') + 1);
    if (!rest.empty() && rest.front() == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.find(':'));
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

struct HttpWorker::State {
    // libcurl keeps pointers to the request body and to `body`, so a Transfer stays at one heap
    // address while its unique_ptr moves from queue to map.
    struct Transfer {
        HttpRequest request;
        Done done;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
    };

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> queued;
    bool stopping = false;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::thread thread;

    void Start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        const HttpRequest& request = transfer->request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,http");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for timeouts, which does not work reliably with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The game makes a few requests per run: a connection kept open between them would only
        // hold a server thread.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, request.timeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
        if (request.post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // With the size given, a body containing zero bytes is sent whole.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        }
        for (const std::string& header : request.headers) {
            transfer->headers = curl_slist_append(transfer->headers, header.c_str());
        }
        if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_multi_add_handle(multi, easy);
        running.emplace(easy, std::move(transfer));
    }

    void Finish(CURL* easy, CURLcode result) {
        const auto found = running.find(easy);
        if (found == running.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        HttpAnswer answer;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
        answer.body = std::move(transfer->body);
        if (result != CURLE_OK) {
            answer.error = curl_easy_strerror(result);
        } else if (answer.status < 200 || answer.status >= 300) {
            answer.error = "HTTP " + std::to_string(answer.status);
        } else {
            answer.ok = true;
        }
        // Frees the easy handle, so the status had to be read before. A 404 still delivers its
        // body, with `ok` false and the error "HTTP 404".
        Release(*transfer);
        transfer->done(std::move(answer));
    }

    void Release(Transfer& transfer) {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
    }

    void Loop() {
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                // Leaves the outer loop; requests still queued are dropped without a callback.
                if (stopping) break;
                while (!queued.empty()) {
                    Start(std::move(queued.front()));
                    queued.pop_front();
                }
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            // Sleeps until there is network activity, a wakeup or 1000 ms have passed. A wakeup
            // sent just before this call still ends it at once, so a newly queued request does not
            // wait.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : running) Release(*transfer);
        running.clear();
    }
};

HttpWorker& HttpWorker::Instance() {
    // Constructed before the worker and so destroyed after it: libcurl's global state outlasts the
    // thread.
    static CurlGlobal curl;
    static HttpWorker worker;
    return worker;
}

HttpWorker::HttpWorker() : state_(std::make_unique<State>()) {
    state_->multi = curl_multi_init();
    state_->thread = std::thread([state = state_.get()] { state->Loop(); });
}

HttpWorker::~HttpWorker() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    curl_multi_wakeup(state_->multi);
    // The thread uses the multi handle until it ends, so its cleanup has to wait for the join.
    state_->thread.join();
    curl_multi_cleanup(state_->multi);
}

void HttpWorker::Send(HttpRequest request, Done done) {
    if (!IsAllowedUrl(request.url)) {
        engine::LogWarning("refusing a request that is neither https nor to this machine");
        HttpAnswer refused;
        refused.error = "only https addresses are allowed";
        // A refusal is reported on the caller's thread, before Send returns.
        done(std::move(refused));
        return;
    }
    auto transfer = std::make_unique<State::Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    {
        const std::lock_guard lock(state_->mutex);
        state_->queued.push_back(std::move(transfer));
    }
    curl_multi_wakeup(state_->multi);
}

bool HttpWorker::IsAllowedUrl(const std::string& url) {
    if (url.starts_with("https://")) return true;
    if (!url.starts_with("http://")) return false;
    const std::string host = HostOf(url);
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}
