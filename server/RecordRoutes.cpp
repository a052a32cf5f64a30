/*
 * Routes record-server requests to handlers through a table of paths, and turns each outcome into
 * one reply. Record handlers share a path: prove the bearer token's account against the form's ID,
 * require the named fields, check the record texts, then call the store. A helper that returns
 * false or nullopt has already sent the error reply, so its caller must return without replying
 * again. Writes reply from a callback that gets the store's result; the other handlers reply
 * before returning. Handlers keep per-request data in the scratch, while the token cache is shared
 * between threads and locked by shard.
 */
#include "server/RecordRoutes.h"

#include <chrono>
#include <functional>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "server/AccountSecrets.h"
#include "server/FormFields.h"
#include "server/JsonCursor.h"
#include "server/RecordCheck.h"

namespace {

// A game version is a short label ("1.4.2"); anything longer is not one.
constexpr size_t kMaxGameVersionBytes = 64;
// Entries one shard may hold before it is emptied: 65536, so the 16 shards together remember at
// most 1048576 tokens.
constexpr size_t kTokenCacheShardLimit = 1 << 16;

// Wall-clock time since the system clock's epoch. Run saves pass the milliseconds on as they are;
// ID token checks divide by 1000 first.
int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Answer(HttpReply& reply, int status, std::string text) {
    reply(ServerResponse::Text(status, std::move(text)));
}

// HTTP requires a 401 to carry WWW-Authenticate, so these replies go through here rather than
// through Answer.
void Unauthorized(HttpReply& reply, std::string why) {
    ServerResponse response = ServerResponse::Text(401, std::move(why));
    response.headers.emplace_back("WWW-Authenticate", "Bearer");
    reply(std::move(response));
}

// What a failed request is answered; the failure is logged, never shown to the client.
ServerResponse FailureAnswer(std::exception_ptr failure, std::string_view path) {
    std::string what = "unknown failure";
    ServerResponse response = ServerResponse::Text(500, "internal error");
    try {
        // Rethrowing is the way to sort an exception_ptr by type. The first matching handler wins,
        // so the specific StoreError stands ahead of std::exception; anything else keeps the 500
        // and "unknown failure" set above.
        std::rethrow_exception(failure);
    } catch (const StoreError& error) {
        what = error.what();
        response = ServerResponse::Text(503, "the record store is not available");
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    engine::LogError("request " + std::string(path) + " failed: " + what);
    return response;
}

// The answer to a write handed to the store: "OK" once it is committed.
RecordStore::WriteDone AnswerWhenCommitted(HttpReply& reply, const char* path) {
    // The callback may run after the handler has returned, so it owns the reply. It holds path as
    // a bare pointer, which is why callers pass string literals. A null failure means the write
    // succeeded.
    return [reply = std::move(reply), path](std::exception_ptr failure) {
        reply(failure ? FailureAnswer(failure, path) : ServerResponse::Text(200, "OK"));
    };
}

// Form bodies only: anything else cannot carry the game's fields.
bool ReadForm(const ServerRequest& request, FormFields& form, HttpReply& reply) {
    // A prefix test, so a parameter after the type, as in "application/x-www-form-urlencoded;
    // charset=utf-8", is accepted.
    if (!request.Header("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        Answer(reply, 415, "expected an application/x-www-form-urlencoded body");
        return false;
    }
    if (form.Read(request.body)) return true;
    Answer(reply, 400, "the form body is malformed or names a field twice");
    return false;
}

// The named fields, all present; otherwise a 400 naming the first one missing.
template <size_t N>
std::optional<std::array<const std::string*, N>> RequireFields(const FormFields& form,
                                                               const std::array<const char*, N>& names,
                                                               HttpReply& reply) {
    // The pointers refer to the form's own strings, so they are good only until the form is read
    // again or destroyed.
    std::array<const std::string*, N> values{};
    for (size_t i = 0; i < N; ++i) {
        values[i] = form.Find(names[i]);
        // Stops at the first gap, so only one reply goes out: with both PlayerData and StageData
        // absent, the client hears of PlayerData alone. A field that is present but empty passes
        // here.
        if (!values[i]) {
            Answer(reply, 400, std::string("missing field \"") + names[i] + "\"");
            return std::nullopt;
        }
    }
    return values;
}

bool CheckStageData(const std::string& text, HttpReply& reply) {
    std::string error;
    if (record_check::IsStageGameData(text, error)) return true;
    Answer(reply, 400, "StageData: " + error);
    return false;
}

bool CheckPlayerData(const std::string& text, HttpReply& reply) {
    std::string error;
    if (record_check::IsPlayerData(text, error)) return true;
    Answer(reply, 400, "PlayerData: " + error);
    return false;
}

// The token of "Authorization: Bearer <token>", if the header has that form.
std::optional<std::string_view> BearerToken(const ServerRequest& request) {
    std::string_view header = request.Header("Authorization");
    constexpr std::string_view kScheme = "bearer ";
    // The scheme is compared without regard to case. The header must be longer than the 7
    // characters of "bearer ", which also keeps substr and remove_prefix within bounds.
    if (header.size() <= kScheme.size() || !EqualsIgnoringCase(header.substr(0, kScheme.size()), kScheme)) {
        return std::nullopt;
    }
    header.remove_prefix(kScheme.size());
    while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
    while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
    // A header with nothing but spaces after the scheme passes the length test above and ends up
    // empty here, so it counts as having no token.
    if (header.empty()) return std::nullopt;
    return header;
}

// A version label: 1 to 64 bytes of UTF-8 without control characters (it is stored as text, and
// PostgreSQL refuses text that is not UTF-8).
bool IsGameVersion(std::string_view text) {
    // The limit counts bytes, not characters: a label of 33 two-byte letters is 66 bytes and is
    // refused.
    if (text.empty() || text.size() > kMaxGameVersionBytes) return false;
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = at + text.size();
    while (at < end) {
        if (*at < 0x20 || *at == 0x7f) return false;
        // ASCII bytes advance by one; other lead bytes advance by their whole sequence, so the
        // control test above looks at the first byte of each character. A length of 0 rejects the
        // text, and also has to, since the loop would otherwise never move on.
        const size_t length = *at < 0x80 ? 1 : Utf8SequenceLength(at, end);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

ServerResponse IssuedAccount(const std::string& accountId, const std::string& token) {
    ServerResponse response;
    response.contentType = "application/json";
    response.body = nlohmann::json{{"id", accountId}, {"token", token}}.dump();
    return response;
}

}  // namespace

// Paths match exactly, including case. Both sign-in rows are marked as possibly blocking even when
// the store is quick. The row count is part of the type declared in the header, so adding an
// endpoint means changing it there too.
const std::array<RecordRoutes::Endpoint, 8> RecordRoutes::kEndpoints = {
    Endpoint{"/Account/Guest", "POST", &RecordRoutes::SignInGuest, true},
    Endpoint{"/Account/IdToken", "POST", &RecordRoutes::SignInIdToken, true},
    Endpoint{"/SavePlayerData.php", "POST", &RecordRoutes::SavePlayerData, false},
    Endpoint{"/SaveClearData.php", "POST", &RecordRoutes::SaveClearData, false},
    Endpoint{"/SaveFailData.php", "POST", &RecordRoutes::SaveFailData, false},
    Endpoint{"/LoadPlayerData.php", "POST", &RecordRoutes::LoadPlayerData, false},
    Endpoint{"/Events", "POST", &RecordRoutes::ReceiveEvents, false},
    Endpoint{"/healthz", "GET", &RecordRoutes::Health, false},
};

RecordRoutes::RecordRoutes(RecordStore& store, const std::optional<IdTokenSettings>& idToken,
                           const std::string& eventsFolder)
    : store_(store) {
    // Both parts are optional and their absence shows differently: without a verifier the sign-in
    // handler itself answers 404, while without an archive Find hides the /Events path.
    if (idToken) verifier_ = std::make_unique<IdTokenVerifier>(*idToken);
    if (!eventsFolder.empty()) events_ = std::make_unique<EventArchive>(eventsFolder);
}

RecordRoutes::~RecordRoutes() = default;

const RecordRoutes::Endpoint* RecordRoutes::Find(std::string_view path) const {
    for (const Endpoint& endpoint : kEndpoints) {
        if (path != endpoint.path) continue;
        // Treating the path as unknown here is what lets ReceiveEvents use events_ without a null
        // check.
        if (endpoint.handle == &RecordRoutes::ReceiveEvents && !events_) return nullptr;
        return &endpoint;
    }
    return nullptr;
}

const char* RecordRoutes::MethodOf(std::string_view path) const {
    const Endpoint* endpoint = Find(path);
    return endpoint ? endpoint->method : nullptr;
}

bool RecordRoutes::MayBlock(const ServerRequest& request) const {
    // On a slow store this holds for every request, even one for an unknown path; only on a quick
    // store does the table's flag decide.
    if (!store_.CallsAreQuick()) return true;
    const Endpoint* endpoint = Find(request.path);
    return endpoint && endpoint->mayBlock;
}

void RecordRoutes::Handle(const ServerRequest& request, RouteScratch& scratch, HttpReply reply) {
    const Endpoint* endpoint = Find(request.path);
    if (!endpoint) {
        Answer(reply, 404, "no such endpoint");
        return;
    }
    // HEAD is let through wherever GET is: "HEAD /healthz" reaches its handler, while "HEAD
    // /LoadPlayerData.php" gets a 405.
    const bool allowed = request.method == endpoint->method ||
                         (request.method == "HEAD" && std::string_view(endpoint->method) == "GET");
    if (!allowed) {
        ServerResponse response = ServerResponse::Text(405, std::string("use ") + endpoint->method);
        // HTTP requires a 405 to name the permitted methods in Allow.
        response.headers.emplace_back("Allow", endpoint->method);
        reply(std::move(response));
        return;
    }
    // A handler answers last, so a throw means it has not answered yet (a write handed to the
    // store answers from there, and the store never throws after taking it).
    try {
        (this->*endpoint->handle)(request, scratch, reply);
    } catch (...) {
        reply(FailureAnswer(std::current_exception(), endpoint->path));
    }
}

void RecordRoutes::Health(const ServerRequest&, RouteScratch&, HttpReply& reply) {
    if (store_.Healthy()) {
        Answer(reply, 200, "ok");
    } else {
        Answer(reply, 503, "the record store does not answer");
    }
}

void RecordRoutes::SignInGuest(const ServerRequest&, RouteScratch&, HttpReply& reply) {
    const std::string accountId = account_secrets::NewAccountId();
    const std::string token = account_secrets::NewToken();
    // The store receives just the token's hash; the token itself appears only in the reply below,
    // and only after the account has been created without a throw.
    store_.CreateGuestAccount(accountId, account_secrets::HashToken(token));
    reply(IssuedAccount(accountId, token));
}

void RecordRoutes::SignInIdToken(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply) {
    if (!verifier_) {
        Answer(reply, 404, "sign-in with an ID token is not configured on this server");
        return;
    }
    if (!ReadForm(request, scratch.form, reply)) return;
    const auto fields = RequireFields(scratch.form, std::array{"IdToken"}, reply);
    if (!fields) return;
    std::string error;
    // The verifier is given seconds, so the millisecond clock is divided down.
    const int64_t now = NowMillis() / 1000;
    const std::optional<VerifiedIdentity> identity = verifier_->Verify(*(*fields)[0], now, error);
    if (!identity) {
        Unauthorized(reply, error);
        return;
    }
    // Made only once the identity is verified, so a refused sign-in writes nothing to the store.
    // The reply below carries the id the store returns, not the fresh one offered to it.
    const std::string token = account_secrets::NewToken();
    const std::string accountId =
        store_.SignInSubject(identity->issuer, identity->subject, account_secrets::NewAccountId(),
                             account_secrets::HashToken(token));
    reply(IssuedAccount(accountId, token));
}

bool RecordRoutes::AccountForToken(std::string_view token, std::string& account) {
    // The cache and the store are both keyed by the hash, so the cache does not hold usable
    // tokens. The hash also picks the shard.
    const std::string hash = account_secrets::HashToken(token);
    TokenShard& shard = tokenCache_[std::hash<std::string>{}(hash) % kTokenShards];
    {
        // Readers share the lock, and it is released before the store is asked, so a slow lookup
        // does not hold up others on the same shard.
        const std::shared_lock lock(shard.mutex);
        const auto found = shard.accounts.find(hash);
        if (found != shard.accounts.end()) {
            account = found->second;
            return true;
        }
    }
    const std::optional<std::string> stored = store_.AccountForToken(hash);
    // Misses are not remembered: an unknown token asks the store each time, and one issued later
    // is found at once.
    if (!stored) return false;
    account = *stored;
    const std::unique_lock lock(shard.mutex);
    // A full shard is emptied whole instead of evicting single entries; the cost is one store
    // lookup per forgotten token. Two threads may miss on the same hash together, and then the
    // second emplace leaves the first entry in place.
    if (shard.accounts.size() >= kTokenCacheShardLimit) shard.accounts.clear();
    shard.accounts.emplace(hash, *stored);
    return true;
}

bool RecordRoutes::Authorize(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply) {
    const std::optional<std::string_view> token = BearerToken(request);
    if (!token) {
        Unauthorized(reply, "this request needs \"Authorization: Bearer <token>\"");
        return false;
    }
    // The token is settled before the body is parsed, so a request without a known token gets its
    // 401 whatever its form holds.
    if (!AccountForToken(*token, scratch.accountId)) {
        Unauthorized(reply, "the token belongs to no account");
        return false;
    }
    if (!ReadForm(request, scratch.form, reply)) return false;
    const std::string* id = scratch.form.Find("ID");
    if (!id) {
        Answer(reply, 400, "missing field \"ID\"");
        return false;
    }
    // The account comes from the token; the ID field only has to agree with it. Handlers then use
    // scratch.accountId.
    if (*id != scratch.accountId) {
        Unauthorized(reply, "the token belongs to another account");
        return false;
    }
    return true;
}

void RecordRoutes::SavePlayerData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply) {
    if (!Authorize(request, scratch, reply)) return;
    const auto fields = RequireFields(scratch.form, std::array{"PlayerData", "StageData"}, reply);
    if (!fields) return;
    const auto& [playerData, stageData] = *fields;
    // Short-circuiting matters: each check sends its own 400, so the second must not run after the
    // first has failed.
    if (!CheckPlayerData(*playerData, reply) || !CheckStageData(*stageData, reply)) return;
    store_.SaveLatestThen(scratch.accountId, *playerData, *stageData,
                          AnswerWhenCommitted(reply, "/SavePlayerData.php"));
}

void RecordRoutes::SaveClearData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply) {
    SaveFinishedRun(request, scratch, reply, RunOutcome::Clear, "/SaveClearData.php");
}

void RecordRoutes::SaveFailData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply) {
    SaveFinishedRun(request, scratch, reply, RunOutcome::Fail, "/SaveFailData.php");
}

void RecordRoutes::SaveFinishedRun(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply,
                                   RunOutcome outcome, const char* path) {
    if (!Authorize(request, scratch, reply)) return;
    const auto fields = RequireFields(scratch.form, std::array{"StageData", "GameVersion"}, reply);
    if (!fields) return;
    const auto& [stageData, gameVersion] = *fields;
    // The short label is checked before the far longer record is parsed.
    if (!IsGameVersion(*gameVersion)) {
        Answer(reply, 400, "GameVersion must be a short one-line text");
        return;
    }
    if (!CheckStageData(*stageData, reply)) return;
    // The run is stamped with the server's clock, not with a time from the client.
    store_.AppendRunThen(scratch.accountId, outcome, *stageData, *gameVersion, NowMillis(),
                         AnswerWhenCommitted(reply, path));
}

void RecordRoutes::ReceiveEvents(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply) {
    if (Authorize(request, scratch, reply)) reply(events_->Receive(scratch.accountId, scratch.form));
}

void RecordRoutes::LoadPlayerData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply) {
    if (!Authorize(request, scratch, reply)) return;
    const std::optional<LatestRecords> records = store_.LoadLatest(scratch.accountId);
    // The game reads the second and third lines; the first is ours to choose.
    ServerResponse response;
    if (records) {
        // The 4 extra bytes are "OK\n" and the line feed between the records.
        response.body.reserve(4 + records->PlayerData.size() + records->StageData.size());
        response.body += "OK\n";
        response.body += records->PlayerData;
        response.body += '\n';
        // Saving refuses records that contain line breaks or "<br>", so these separators are the
        // only ones in the body and the run stays on the third line.
        response.body += records->StageData;
    } else {
        // An account with no saved records still gets a 200 with three lines, "null" standing in
        // for each record.
        response.body = "OK\nnull\nnull";
    }
    reply(std::move(response));
}
