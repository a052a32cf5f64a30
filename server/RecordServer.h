#pragma once
// The record server's HTTP face: the account endpoints, the four record endpoints of the game and
// the health check. Every record endpoint needs "Authorization: Bearer <token>" of the account
// named by its "ID" field; without it the request is answered 401 and nothing is read or changed.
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

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "server/EventArchive.h"
#include "server/IdTokenVerifier.h"
#include "server/RecordStore.h"
#include "server/RequestLog.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

struct RecordServerOptions {
    size_t maxBodyBytes = 1 << 20;  // larger bodies are answered 413
    // Request threads. A kept-alive connection holds its thread while it is open, so this is
    // also the number of clients served at the same moment.
    int threads = 64;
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
    void Route();
    // Each endpoint gets the request, its body (already read, within the size limit) and the answer.
    void SignInGuest(const httplib::Request& request, const std::string& body, httplib::Response& response);
    void SignInIdToken(const httplib::Request& request, const std::string& body, httplib::Response& response);
    void SavePlayerData(const httplib::Request& request, const std::string& body,
                        httplib::Response& response);
    void SaveClearData(const httplib::Request& request, const std::string& body, httplib::Response& response);
    void SaveFailData(const httplib::Request& request, const std::string& body, httplib::Response& response);
    void SaveFinishedRun(const httplib::Request& request, const std::string& body,
                         httplib::Response& response, RunOutcome outcome);
    void LoadPlayerData(const httplib::Request& request, const std::string& body,
                        httplib::Response& response);
    void ReceiveEvents(const httplib::Request& request, const std::string& body, httplib::Response& response);

    // The account proven by the request's bearer token, when it is the one its "ID" names;
    // otherwise the response is set (401 or 400) and none is returned.
    struct Authorized;
    std::optional<Authorized> Authorize(const httplib::Request& request, const std::string& body,
                                        httplib::Response& response);
    std::optional<std::string> AccountForToken(const std::string& token);
    void IssueAccount(httplib::Response& response, const std::string& accountId, const std::string& token);

    RecordStore& store_;
    RequestLog& log_;
    RecordServerOptions options_;
    std::unique_ptr<IdTokenVerifier> verifier_;
    std::unique_ptr<EventArchive> events_;
    std::unique_ptr<httplib::Server> http_;
    std::atomic<bool> stopRequested_ = false;

    // Tokens never change owner and are never reused, so a hash once found may be remembered.
    std::shared_mutex tokenCacheMutex_;
    std::unordered_map<std::string, std::string> tokenCache_;  // token hash -> account id
};
