#pragma once
// Where the record server keeps accounts and records. Two backends implement it: SQLite (one
// machine, the default) and PostgreSQL (many stateless server processes in front of one
// database). The server hands every record text over exactly as it arrived and gets the very
// same bytes back; the store never parses or rewrites a record.
//
// Every operation is safe to call from many request threads at once. A write returns only once
// it is durable as the backend defines it (committed), so an answer the client sees is never
// ahead of what survives a restart. Failures of the database itself throw StoreError.
//
// The record writes also come in a form that returns at once and reports the commit later
// (SaveLatestThen, AppendRunThen): an event loop hands the write over and goes on serving other
// connections instead of sleeping until the commit.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a finished run ended, as the history keeps it.
enum class RunOutcome { Clear, Fail };
std::string_view RunOutcomeName(RunOutcome outcome);  // "clear", "fail"

// The latest profile and run of an account, as the client last sent them.
struct LatestRecords {
    std::string PlayerData;
    std::string StageData;
};

class RecordStore {
public:
    // Called exactly once, on whichever thread finished the write: no failure once it is
    // committed, otherwise what the write threw (a StoreError when the database failed).
    using WriteDone = std::function<void(std::exception_ptr failure)>;

    virtual ~RecordStore() = default;

    // Whether every call returns within microseconds (reads of local files, writes handed to a
    // writer thread by the *Then forms), so that a server may call it on its event loop. A store
    // that waits on a network database says no, and is called from threads that may block.
    virtual bool CallsAreQuick() const { return false; }

    // A new account with no subject (a guest), reachable by the token whose hash is given.
    virtual void CreateGuestAccount(std::string_view accountId, std::string_view tokenHash) = 0;
    // The account bound to an identity provider's subject, created with `newAccountId` on first
    // use; the token whose hash is given is added to it. Returns the account's id.
    virtual std::string SignInSubject(std::string_view issuer, std::string_view subject,
                                      std::string_view newAccountId, std::string_view tokenHash) = 0;
    // The account a token hash belongs to, if any.
    virtual std::optional<std::string> AccountForToken(std::string_view tokenHash) = 0;

    // Replaces the account's latest profile and run.
    virtual void SaveLatest(std::string_view accountId, std::string_view playerData,
                            std::string_view stageData) = 0;
    // Appends a finished run to the account's history, stamped with the time (ms since 1970).
    virtual void AppendRun(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                           std::string_view gameVersion, int64_t unixMillis) = 0;
    // SaveLatest and AppendRun handing the write over: `done` follows its commit or failure. The
    // texts must stay valid until then (the caller keeps them; a server connection does anyway,
    // and the store copies nothing). These run the blocking forms unless a backend has better.
    virtual void SaveLatestThen(std::string_view accountId, std::string_view playerData,
                                std::string_view stageData, WriteDone done);
    virtual void AppendRunThen(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                               std::string_view gameVersion, int64_t unixMillis, WriteDone done);
    virtual std::optional<LatestRecords> LoadLatest(std::string_view accountId) = 0;
    // How many finished runs with that outcome the account's history holds (operators, tests).
    virtual int64_t CountRuns(std::string_view accountId, RunOutcome outcome) = 0;

    // A cheap round trip to the database, for the health check.
    virtual bool Healthy() = 0;
};
