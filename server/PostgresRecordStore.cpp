#include "server/PostgresRecordStore.h"

#include <libpq-fe.h>

#include <array>
#include <chrono>
#include <set>
#include <string>

#include "server/RecordSql.h"

namespace {

int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each entry moves the schema one version up; the list only ever grows.
const char* const kMigrations[] = {
    // 1: accounts, their tokens, the latest records and the run history.
    R"sql(
    CREATE TABLE accounts (
        id TEXT PRIMARY KEY,
        issuer TEXT,
        subject TEXT,
        created_at BIGINT NOT NULL,
        UNIQUE (issuer, subject)
    );
    CREATE TABLE tokens (
        hash TEXT PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts (id),
        created_at BIGINT NOT NULL
    );
    CREATE TABLE latest_records (
        account_id TEXT PRIMARY KEY REFERENCES accounts (id),
        player_data TEXT NOT NULL,
        stage_data TEXT NOT NULL,
        saved_at BIGINT NOT NULL
    );
    CREATE TABLE run_history (
        id BIGSERIAL PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts (id),
        outcome TEXT NOT NULL,
        stage_data TEXT NOT NULL,
        game_version TEXT NOT NULL,
        recorded_at BIGINT NOT NULL
    );
    CREATE INDEX run_history_by_account ON run_history (account_id, outcome);
    )sql",
};

// Any number that no other program locks on this database: "reeldebt" in ASCII.
constexpr const char* kMigrationLock = "SELECT pg_advisory_lock(7378823010543600756)";
constexpr const char* kMigrationUnlock = "SELECT pg_advisory_unlock(7378823010543600756)";

// The statements the store runs, prepared once per connection under their index.
enum Statement : int {
    kCreateGuest,
    kInsertSubject,
    kFindSubject,
    kInsertToken,
    kFindToken,
    kSaveLatest,
    kAppendRun,
    kLoadLatest,
    kCountRuns,
    kStatementCount
};
constexpr std::array<const char*, kStatementCount> kStatements = {
    "WITH account AS (INSERT INTO accounts (id, created_at) VALUES ($1::text, $3::bigint) RETURNING id) "
    "INSERT INTO tokens (hash, account_id, created_at) SELECT $2::text, id, $3::bigint FROM account",
    record_sql::kInsertSubject,
    record_sql::kFindSubject,
    record_sql::kInsertToken,
    record_sql::kFindToken,
    record_sql::kSaveLatest,
    record_sql::kAppendRun,
    record_sql::kLoadLatest,
    record_sql::kCountRuns,
};

// A query result, cleared when it goes away.
class Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int Rows() const { return PQntuples(result_); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column),
                           static_cast<size_t>(PQgetlength(result_, row, column)));
    }

private:
    PGresult* result_;
};

}  // namespace

class PostgresConnection {
public:
    explicit PostgresConnection(const std::string& url) : connection_(PQconnectdb(url.c_str())) {
        if (PQstatus(connection_) != CONNECTION_OK) {
            const std::string message = PQerrorMessage(connection_);
            PQfinish(connection_);
            // The message may hold the host but never the password of the URL.
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
        Execute("SET client_min_messages = warning");
    }
    ~PostgresConnection() { PQfinish(connection_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    void Execute(const char* sql) { Result result(Check(PQexec(connection_, sql))); }
    Result Query(const char* sql) { return Result(Check(PQexec(connection_, sql))); }

    // A statement parameter: text goes as its raw bytes (binary format: no terminator needed,
    // nothing escaped), a number as its decimal text.
    struct Parameter {
        Parameter(std::string_view text) : bytes(text), binary(true) {}
        Parameter(const std::string& text) : bytes(text), binary(true) {}
        Parameter(int64_t number) : decimal(std::to_string(number)), binary(false) {}
        std::string_view bytes;
        std::string decimal;
        bool binary;
    };

    // Runs a prepared statement; throws on a database error.
    Result Run(Statement statement, std::initializer_list<Parameter> parameters) {
        if (!prepared_.contains(statement)) {
            Result prepared(Check(PQprepare(connection_, Name(statement).c_str(), kStatements[statement],
                                            static_cast<int>(parameters.size()), nullptr)));
            prepared_.insert(statement);
        }
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const Parameter& parameter : parameters) {
            values.push_back(parameter.binary ? parameter.bytes.data() : parameter.decimal.c_str());
            lengths.push_back(parameter.binary ? static_cast<int>(parameter.bytes.size()) : 0);
            formats.push_back(parameter.binary ? 1 : 0);
        }
        return Result(
            Check(PQexecPrepared(connection_, Name(statement).c_str(), static_cast<int>(values.size()),
                                 values.data(), lengths.data(), formats.data(), 0)));
    }

    // After a failure: reconnect when the connection itself is gone, so the next request works.
    void RecoverIfBroken() {
        if (PQstatus(connection_) == CONNECTION_OK) {
            if (PQtransactionStatus(connection_) != PQTRANS_IDLE) Execute("ROLLBACK");
            return;
        }
        PQreset(connection_);
        prepared_.clear();
    }

private:
    static std::string Name(Statement statement) { return "reeldebt_" + std::to_string(statement); }

    PGresult* Check(PGresult* result) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
        const std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
        PQclear(result);
        throw StoreError("PostgreSQL: " + message);
    }

    PGconn* connection_;
    std::set<int> prepared_;
};

class PostgresRecordStore::Lease {
public:
    Lease(PostgresRecordStore& store, std::unique_ptr<PostgresConnection> connection)
        : store_(store), connection_(std::move(connection)) {}
    ~Lease() {
        if (std::uncaught_exceptions() > 0) {
            try {
                connection_->RecoverIfBroken();
            } catch (const StoreError&) {
                // Still broken: the next user's request fails and tries again.
            }
        }
        {
            const std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(connection_));
        }
        store_.available_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PostgresConnection* operator->() { return connection_.get(); }
    PostgresConnection& operator*() { return *connection_; }

private:
    PostgresRecordStore& store_;
    std::unique_ptr<PostgresConnection> connection_;
};

PostgresRecordStore::PostgresRecordStore(const std::string& url, int poolSize) {
    for (int i = 0; i < std::max(poolSize, 1); ++i)
        idle_.push_back(std::make_unique<PostgresConnection>(url));
    Migrate(*idle_.front());
}

PostgresRecordStore::~PostgresRecordStore() = default;

void PostgresRecordStore::Migrate(PostgresConnection& connection) {
    const int latest = static_cast<int>(std::size(kMigrations));
    connection.Execute(kMigrationLock);
    try {
        connection.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
        int version =
            std::stoi(connection.Query("SELECT coalesce(max(version), 0) FROM schema_migrations").Text(0, 0));
        if (version > latest) {
            throw StoreError("the database has schema version " + std::to_string(version) +
                             ", newer than this server's " + std::to_string(latest));
        }
        for (; version < latest; ++version) {
            connection.Execute("BEGIN");
            connection.Execute(kMigrations[version]);
            connection.Execute(
                ("INSERT INTO schema_migrations (version) VALUES (" + std::to_string(version + 1) + ")")
                    .c_str());
            connection.Execute("COMMIT");
        }
    } catch (...) {
        connection.RecoverIfBroken();
        connection.Execute(kMigrationUnlock);
        throw;
    }
    connection.Execute(kMigrationUnlock);
}

PostgresRecordStore::Lease PostgresRecordStore::Acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty(); });
    std::unique_ptr<PostgresConnection> connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
}

void PostgresRecordStore::CreateGuestAccount(std::string_view accountId, std::string_view tokenHash) {
    Lease db = Acquire();
    db->Run(kCreateGuest, {accountId, tokenHash, NowMillis()});
}

std::string PostgresRecordStore::SignInSubject(std::string_view issuer, std::string_view subject,
                                               std::string_view newAccountId, std::string_view tokenHash) {
    Lease db = Acquire();
    db->Execute("BEGIN");
    const int64_t now = NowMillis();
    db->Run(kInsertSubject, {newAccountId, issuer, subject, now});
    const Result found = db->Run(kFindSubject, {issuer, subject});
    if (found.Rows() != 1) throw StoreError("the subject's account vanished");
    std::string accountId = found.Text(0, 0);
    db->Run(kInsertToken, {tokenHash, accountId, now});
    db->Execute("COMMIT");
    return accountId;
}

std::optional<std::string> PostgresRecordStore::AccountForToken(std::string_view tokenHash) {
    Lease db = Acquire();
    const Result found = db->Run(kFindToken, {tokenHash});
    if (found.Rows() == 0) return std::nullopt;
    return found.Text(0, 0);
}

void PostgresRecordStore::SaveLatest(std::string_view accountId, std::string_view playerData,
                                     std::string_view stageData) {
    Lease db = Acquire();
    db->Run(kSaveLatest, {accountId, playerData, stageData, NowMillis()});
}

void PostgresRecordStore::AppendRun(std::string_view accountId, RunOutcome outcome,
                                    std::string_view stageData, std::string_view gameVersion,
                                    int64_t unixMillis) {
    Lease db = Acquire();
    db->Run(kAppendRun, {accountId, RunOutcomeName(outcome), stageData, gameVersion, unixMillis});
}

std::optional<LatestRecords> PostgresRecordStore::LoadLatest(std::string_view accountId) {
    Lease db = Acquire();
    const Result found = db->Run(kLoadLatest, {accountId});
    if (found.Rows() == 0) return std::nullopt;
    return LatestRecords{found.Text(0, 0), found.Text(0, 1)};
}

int64_t PostgresRecordStore::CountRuns(std::string_view accountId, RunOutcome outcome) {
    Lease db = Acquire();
    const Result count = db->Run(kCountRuns, {accountId, RunOutcomeName(outcome)});
    return count.Rows() == 1 ? std::stoll(count.Text(0, 0)) : 0;
}

bool PostgresRecordStore::Healthy() {
    try {
        Lease db = Acquire();
        db->Execute("SELECT 1");
        return true;
    } catch (const StoreError&) {
        return false;
    }
}
