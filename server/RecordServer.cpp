#include "server/RecordServer.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "server/AccountSecrets.h"
#include "server/FormFields.h"
#include "server/RecordCheck.h"

namespace {

constexpr const char* kText = "text/plain; charset=utf-8";
// A game version is a short label ("1.4.2"); anything longer is not one.
constexpr size_t kMaxGameVersionBytes = 64;
constexpr size_t kTokenCacheLimit = 1 << 20;

struct Endpoint {
    const char* path;
    const char* method;
};
constexpr std::array kEndpoints = {
    Endpoint{"/Account/Guest", "POST"},
    Endpoint{"/Account/IdToken", "POST"},
    Endpoint{"/SavePlayerData.php", "POST"},
    Endpoint{"/SaveClearData.php", "POST"},
    Endpoint{"/SaveFailData.php", "POST"},
    Endpoint{"/LoadPlayerData.php", "POST"},
    Endpoint{"/Events", "POST"},
    Endpoint{"/healthz", "GET"},
};

int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Answer(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, kText);
}

// Form bodies only: anything else cannot carry the game's fields.
std::optional<FormFields> ReadForm(const httplib::Request& request, const std::string& body,
                                   httplib::Response& response) {
    const std::string type = request.get_header_value("Content-Type");
    if (!type.starts_with("application/x-www-form-urlencoded")) {
        Answer(response, 415, "expected an application/x-www-form-urlencoded body");
        return std::nullopt;
    }
    std::optional<FormFields> form = FormFields::Parse(body);
    if (!form) Answer(response, 400, "the form body is malformed or names a field twice");
    return form;
}

// The named fields, all present; otherwise a 400 naming the first one missing.
template <size_t N>
std::optional<std::array<const std::string*, N>> RequireFields(const FormFields& form,
                                                               const std::array<const char*, N>& names,
                                                               httplib::Response& response) {
    std::array<const std::string*, N> values{};
    for (size_t i = 0; i < N; ++i) {
        values[i] = form.Find(names[i]);
        if (!values[i]) {
            Answer(response, 400, std::string("missing field \"") + names[i] + "\"");
            return std::nullopt;
        }
    }
    return values;
}

bool CheckStageData(const std::string& text, httplib::Response& response) {
    std::string error;
    if (record_check::IsStageGameData(text, error)) return true;
    Answer(response, 400, "StageData: " + error);
    return false;
}

bool CheckPlayerData(const std::string& text, httplib::Response& response) {
    std::string error;
    if (record_check::IsPlayerData(text, error)) return true;
    Answer(response, 400, "PlayerData: " + error);
    return false;
}

// The token of "Authorization: Bearer <token>", if the header has that form.
std::optional<std::string> BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "bearer ";
    if (header.size() <= kScheme.size()) return std::nullopt;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != kScheme[i]) return std::nullopt;
    }
    std::string token = header.substr(kScheme.size());
    while (!token.empty() && token.front() == ' ') token.erase(token.begin());
    while (!token.empty() && token.back() == ' ') token.pop_back();
    if (token.empty()) return std::nullopt;
    return token;
}

// A version label: 1 to 64 bytes of UTF-8 without control characters (it is stored as text, and
// PostgreSQL refuses text that is not UTF-8).
bool IsGameVersion(std::string_view text) {
    if (text.empty() || text.size() > kMaxGameVersionBytes) return false;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7f) return false;
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xe  ? 3
                              : (lead >> 3) == 0x1e ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

void Unauthorized(httplib::Response& response, const char* why) {
    response.set_header("WWW-Authenticate", "Bearer");
    Answer(response, 401, why);
}

// When the request entered routing, per request thread: a connection is served by one thread
// from its first byte to its answer, and the logger runs on that thread after the answer.
thread_local std::chrono::steady_clock::time_point requestStart;
thread_local bool requestRouted = false;
thread_local size_t requestBodyBytes = 0;

}  // namespace

struct RecordServer::Authorized {
    std::string accountId;
    FormFields form;
};

RecordServer::RecordServer(RecordStore& store, RequestLog& log, RecordServerOptions options)
    : store_(store), log_(log), options_(std::move(options)) {
    if (options_.idToken) verifier_ = std::make_unique<IdTokenVerifier>(*options_.idToken);
    if (!options_.eventsFolder.empty()) events_ = std::make_unique<EventArchive>(options_.eventsFolder);
    if (!options_.tlsCertificate.empty() || !options_.tlsPrivateKey.empty()) {
        for (const std::string& file : {options_.tlsCertificate, options_.tlsPrivateKey}) {
            if (file.empty() || !std::filesystem::is_regular_file(file)) {
                throw std::runtime_error("TLS needs a readable certificate and private key file");
            }
        }
        auto secure = std::make_unique<httplib::SSLServer>(options_.tlsCertificate.c_str(),
                                                           options_.tlsPrivateKey.c_str());
        if (!secure->is_valid()) throw std::runtime_error("the TLS certificate or key cannot be used");
        http_ = std::move(secure);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    const int threads = options_.threads > 0 ? options_.threads : 1;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    // Clients keep their connection for many requests; the library's default of five would make
    // every busy client reconnect all the time.
    http_->set_keep_alive_max_count(100000);
    http_->set_keep_alive_timeout(10);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    http_->set_tcp_nodelay(true);
    // The accept loop waits this long for a connection before looking again; the library's
    // default of zero makes it spin on a core even when no client is there.
    http_->set_idle_interval(0, 200000);
    Route();
}

RecordServer::~RecordServer() = default;

void RecordServer::Route() {
    httplib::Server& http = *http_;
    http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        requestStart = std::chrono::steady_clock::now();
        requestRouted = true;
        for (const Endpoint& endpoint : kEndpoints) {
            if (request.path != endpoint.path) continue;
            const bool allowed = request.method == endpoint.method ||
                                 (request.method == "HEAD" && std::string_view(endpoint.method) == "GET");
            if (allowed) return httplib::Server::HandlerResponse::Unhandled;
            response.set_header("Allow", endpoint.method);
            Answer(response, 405, std::string("use ") + endpoint.method);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        if (response.status == 404) response.set_content("no such endpoint", kText);
        if (response.status == 413) response.set_content("the body is larger than allowed", kText);
    });
    http.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
            std::string what = "unknown failure";
            try {
                std::rethrow_exception(failure);
            } catch (const StoreError& error) {
                what = error.what();
                Answer(response, 503, "the record store is not available");
            } catch (const std::exception& error) {
                what = error.what();
                Answer(response, 500, "internal error");
            }
            engine::LogError("request " + request.path + " failed: " + what);
        });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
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

    http.Get("/healthz", [this](const httplib::Request&, httplib::Response& response) {
        if (store_.Healthy()) {
            Answer(response, 200, "ok");
        } else {
            Answer(response, 503, "the record store does not answer");
        }
    });
    // The body is read here rather than by the library, which would refuse form bodies over 8 KiB
    // (a profile and a run are more) and parse them a second time; the 1 MiB limit still holds.
    const auto post = [this, &http](const char* path, auto handle) {
        http.Post(path, [this, handle](const httplib::Request& request, httplib::Response& response,
                                       const httplib::ContentReader& reader) {
            std::string body;
            // One allocation for the whole body instead of a growing string (a save is ~13 KB).
            body.reserve(static_cast<size_t>(std::min<uint64_t>(
                request.get_header_value<uint64_t>("Content-Length"), options_.maxBodyBytes)));
            const bool read = reader([&](const char* data, size_t length) {
                if (body.size() + length > options_.maxBodyBytes) return false;
                body.append(data, length);
                return true;
            });
            requestBodyBytes = body.size();
            if (!read) {
                Answer(response, 413, "the body is larger than allowed");
                return;
            }
            (this->*handle)(request, body, response);
        });
    };
    post("/Account/Guest", &RecordServer::SignInGuest);
    post("/Account/IdToken", &RecordServer::SignInIdToken);
    post("/SavePlayerData.php", &RecordServer::SavePlayerData);
    post("/SaveClearData.php", &RecordServer::SaveClearData);
    post("/SaveFailData.php", &RecordServer::SaveFailData);
    post("/LoadPlayerData.php", &RecordServer::LoadPlayerData);
    if (events_) post("/Events", &RecordServer::ReceiveEvents);
}

int RecordServer::Bind(const std::string& host, int port) {
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool RecordServer::Serve() {
    if (stopRequested_) return true;
    return http_->listen_after_bind();
}

void RecordServer::Stop() {
    stopRequested_ = true;
    http_->stop();
}

bool RecordServer::IsRunning() const {
    return http_->is_running();
}

void RecordServer::IssueAccount(httplib::Response& response, const std::string& accountId,
                                const std::string& token) {
    const nlohmann::json answer = {{"id", accountId}, {"token", token}};
    response.status = 200;
    response.set_content(answer.dump(), "application/json");
}

void RecordServer::SignInGuest(const httplib::Request&, const std::string&, httplib::Response& response) {
    const std::string accountId = account_secrets::NewAccountId();
    const std::string token = account_secrets::NewToken();
    store_.CreateGuestAccount(accountId, account_secrets::HashToken(token));
    IssueAccount(response, accountId, token);
}

void RecordServer::SignInIdToken(const httplib::Request& request, const std::string& body,
                                 httplib::Response& response) {
    if (!verifier_) {
        Answer(response, 404, "sign-in with an ID token is not configured on this server");
        return;
    }
    const std::optional<FormFields> form = ReadForm(request, body, response);
    if (!form) return;
    const auto fields = RequireFields(*form, std::array{"IdToken"}, response);
    if (!fields) return;
    std::string error;
    const int64_t now = NowMillis() / 1000;
    const std::optional<VerifiedIdentity> identity = verifier_->Verify(*(*fields)[0], now, error);
    if (!identity) {
        Unauthorized(response, error.c_str());
        return;
    }
    const std::string token = account_secrets::NewToken();
    const std::string accountId =
        store_.SignInSubject(identity->issuer, identity->subject, account_secrets::NewAccountId(),
                             account_secrets::HashToken(token));
    IssueAccount(response, accountId, token);
}

std::optional<std::string> RecordServer::AccountForToken(const std::string& token) {
    const std::string hash = account_secrets::HashToken(token);
    {
        const std::shared_lock lock(tokenCacheMutex_);
        const auto found = tokenCache_.find(hash);
        if (found != tokenCache_.end()) return found->second;
    }
    std::optional<std::string> account = store_.AccountForToken(hash);
    if (account) {
        const std::unique_lock lock(tokenCacheMutex_);
        if (tokenCache_.size() >= kTokenCacheLimit) tokenCache_.clear();
        tokenCache_.emplace(hash, *account);
    }
    return account;
}

std::optional<RecordServer::Authorized> RecordServer::Authorize(const httplib::Request& request,
                                                                const std::string& body,
                                                                httplib::Response& response) {
    const std::optional<std::string> token = BearerToken(request);
    if (!token) {
        Unauthorized(response, "this request needs \"Authorization: Bearer <token>\"");
        return std::nullopt;
    }
    std::optional<std::string> account = AccountForToken(*token);
    if (!account) {
        Unauthorized(response, "the token belongs to no account");
        return std::nullopt;
    }
    std::optional<FormFields> form = ReadForm(request, body, response);
    if (!form) return std::nullopt;
    const std::string* id = form->Find("ID");
    if (!id) {
        Answer(response, 400, "missing field \"ID\"");
        return std::nullopt;
    }
    if (*id != *account) {
        Unauthorized(response, "the token belongs to another account");
        return std::nullopt;
    }
    return Authorized{std::move(*account), std::move(*form)};
}

void RecordServer::SavePlayerData(const httplib::Request& request, const std::string& body,
                                  httplib::Response& response) {
    const std::optional<Authorized> caller = Authorize(request, body, response);
    if (!caller) return;
    const auto fields = RequireFields(caller->form, std::array{"PlayerData", "StageData"}, response);
    if (!fields) return;
    const auto& [playerData, stageData] = *fields;
    if (!CheckPlayerData(*playerData, response) || !CheckStageData(*stageData, response)) return;
    store_.SaveLatest(caller->accountId, *playerData, *stageData);
    Answer(response, 200, "OK");
}

void RecordServer::SaveClearData(const httplib::Request& request, const std::string& body,
                                 httplib::Response& response) {
    SaveFinishedRun(request, body, response, RunOutcome::Clear);
}

void RecordServer::SaveFailData(const httplib::Request& request, const std::string& body,
                                httplib::Response& response) {
    SaveFinishedRun(request, body, response, RunOutcome::Fail);
}

void RecordServer::SaveFinishedRun(const httplib::Request& request, const std::string& body,
                                   httplib::Response& response, RunOutcome outcome) {
    const std::optional<Authorized> caller = Authorize(request, body, response);
    if (!caller) return;
    const auto fields = RequireFields(caller->form, std::array{"StageData", "GameVersion"}, response);
    if (!fields) return;
    const auto& [stageData, gameVersion] = *fields;
    if (!IsGameVersion(*gameVersion)) {
        Answer(response, 400, "GameVersion must be a short one-line text");
        return;
    }
    if (!CheckStageData(*stageData, response)) return;
    store_.AppendRun(caller->accountId, outcome, *stageData, *gameVersion, NowMillis());
    Answer(response, 200, "OK");
}

void RecordServer::ReceiveEvents(const httplib::Request& request, const std::string& body,
                                 httplib::Response& response) {
    if (const std::optional<Authorized> caller = Authorize(request, body, response)) {
        events_->Receive(caller->accountId, caller->form, response);
    }
}

void RecordServer::LoadPlayerData(const httplib::Request& request, const std::string& body,
                                  httplib::Response& response) {
    const std::optional<Authorized> caller = Authorize(request, body, response);
    if (!caller) return;
    const std::optional<LatestRecords> records = store_.LoadLatest(caller->accountId);
    // The game reads the second and third lines; the first is ours to choose.
    std::string answer = "OK\n";
    if (records) {
        answer += records->PlayerData;
        answer += '\n';
        answer += records->StageData;
    } else {
        answer += "null\nnull";
    }
    Answer(response, 200, answer);
}
