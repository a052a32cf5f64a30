#pragma once
// The record server's endpoints, written once whatever carries the requests (the event loop's
// HTTP/1.1, or the TLS library's server): a request in, its answer out through a reply that may
// be called later, once a write's commit is done. Every record endpoint needs
// "Authorization: Bearer <token>" of the account named by its "ID" field; without it the request
// is answered 401 and nothing is read or changed.
//
//   POST /Account/Guest           -> {"id": ..., "token": ...}   a new anonymous account
//   POST /Account/IdToken         IdToken                   -> the same, for the token's subject
//   POST /SavePlayerData.php      ID, PlayerData, StageData -> "OK"   latest profile and run
//   POST /SaveClearData.php       ID, StageData, GameVersion -> "OK"  appended to the history
//   POST /SaveFailData.php        ID, StageData, GameVersion -> "OK"  appended to the history
//   POST /LoadPlayerData.php      ID -> "OK\n<profile JSON or null>\n<run JSON or null>"
//   POST /Events                  ID, Events -> "OK"   analytics events (EventArchive.h), when
//                                 an events folder is configured
//   GET  /healthz                 -> "ok" while the database answers
//
// Record texts are checked (record_check) and then stored and answered byte for byte.

#include <array>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "server/EventArchive.h"
#include "server/FormFields.h"
#include "server/HttpMessage.h"
#include "server/IdTokenVerifier.h"
#include "server/RecordStore.h"

// What the routes keep of a request until it is answered: its form and its account, which a
// write hands to the store as views. Owned by whoever carries the request and reused for its
// next one (a connection answers one request at a time), so the strings keep their capacity.
struct RouteScratch {
    FormFields form;
    std::string accountId;
};

class RecordRoutes {
public:
    // Throws std::runtime_error when the identity provider's keys cannot be read.
    RecordRoutes(RecordStore& store, const std::optional<IdTokenSettings>& idToken,
                 const std::string& eventsFolder);
    ~RecordRoutes();
    RecordRoutes(const RecordRoutes&) = delete;
    RecordRoutes& operator=(const RecordRoutes&) = delete;

    // Whether answering may wait on something slow (a database across the network, the identity
    // provider's keys, a write the caller must sleep for): such requests are answered by threads
    // that may block, never on an event loop.
    bool MayBlock(const ServerRequest& request) const;
    // Answers through `reply`, exactly once: at once, or once the request's write is committed.
    // The request and the scratch must stay valid (and the scratch unused) until then. Never
    // throws.
    void Handle(const ServerRequest& request, RouteScratch& scratch, HttpReply reply);

    // The method a known path takes, or null for a path that is not served.
    const char* MethodOf(std::string_view path) const;

private:
    using Handler = void (RecordRoutes::*)(const ServerRequest&, RouteScratch&, HttpReply&);
    struct Endpoint {
        const char* path;
        const char* method;
        Handler handle;
        bool mayBlock;  // even on a quick store
    };
    static const std::array<Endpoint, 8> kEndpoints;
    const Endpoint* Find(std::string_view path) const;

    void Health(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    void SignInGuest(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    void SignInIdToken(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    void SavePlayerData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    void SaveClearData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    void SaveFailData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    void SaveFinishedRun(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply,
                         RunOutcome outcome, const char* path);
    void LoadPlayerData(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    void ReceiveEvents(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);

    // Whether the request's bearer token proves the account its "ID" names: then the scratch
    // holds the account and the request's form; otherwise the request is answered (401, 400 or
    // 415).
    bool Authorize(const ServerRequest& request, RouteScratch& scratch, HttpReply& reply);
    // The account a token belongs to, into `account`.
    bool AccountForToken(std::string_view token, std::string& account);

    RecordStore& store_;
    std::unique_ptr<IdTokenVerifier> verifier_;
    std::unique_ptr<EventArchive> events_;

    // Tokens never change owner and are never reused, so a hash once found may be remembered.
    // Shards, each with its own lock: every request looks its token up, from every thread.
    struct TokenShard {
        std::shared_mutex mutex;
        std::unordered_map<std::string, std::string> accounts;  // token hash -> account id
    };
    static constexpr size_t kTokenShards = 16;
    std::array<TokenShard, kTokenShards> tokenCache_;
};
