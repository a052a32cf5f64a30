#pragma once
// Where the record server keeps accounts and records. Two backends implement it: SQLite (one
// machine, the default) and PostgreSQL (many stateless server processes in front of one
// database). The server hands every record text over exactly as it arrived and gets the very
// same bytes back; the store never parses or rewrites a record.
//
// Every operation is safe to call from many request threads at once. A write returns only once
// it is durable as the backend defines it (committed), so an answer the client sees is never
// ahead of what survives a restart. Failures of the database itself throw StoreError.

#include <cstdint>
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
    virtual ~RecordStore() = default;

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
    virtual std::optional<LatestRecords> LoadLatest(std::string_view accountId) = 0;
    // How many finished runs with that outcome the account's history holds (operators, tests).
    virtual int64_t CountRuns(std::string_view accountId, RunOutcome outcome) = 0;

    // A cheap round trip to the database, for the health check.
    virtual bool Healthy() = 0;
};
