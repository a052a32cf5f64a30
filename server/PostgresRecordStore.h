#pragma once
// The PostgreSQL backend, for a deployment that outgrows one machine: any number of stateless
// server processes in front of one database. Each process keeps a small pool of connections;
// every write is its own committed transaction (PostgreSQL's own group commit batches the WAL
// flushes of concurrent commits). The schema is created and migrated at start under an advisory
// lock, so processes started together take turns.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/RecordStore.h"

class PostgresConnection;

class PostgresRecordStore final : public RecordStore {
public:
    // `url`: a libpq connection URI (postgresql://user:password@host:port/database). Throws
    // StoreError when the database cannot be reached or migrated.
    PostgresRecordStore(const std::string& url, int poolSize);
    ~PostgresRecordStore() override;

    void CreateGuestAccount(std::string_view accountId, std::string_view tokenHash) override;
    std::string SignInSubject(std::string_view issuer, std::string_view subject,
                              std::string_view newAccountId, std::string_view tokenHash) override;
    std::optional<std::string> AccountForToken(std::string_view tokenHash) override;
    void SaveLatest(std::string_view accountId, std::string_view playerData,
                    std::string_view stageData) override;
    void AppendRun(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                   std::string_view gameVersion, int64_t unixMillis) override;
    std::optional<LatestRecords> LoadLatest(std::string_view accountId) override;
    int64_t CountRuns(std::string_view accountId, RunOutcome outcome) override;
    bool Healthy() override;

private:
    class Lease;
    Lease Acquire();
    void Migrate(PostgresConnection& connection);

    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
};
