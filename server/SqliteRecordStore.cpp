#include "server/SqliteRecordStore.h"

#include <sqlite3.h>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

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
        created_at INTEGER NOT NULL,
        UNIQUE (issuer, subject)
    );
    CREATE TABLE tokens (
        hash TEXT PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts (id),
        created_at INTEGER NOT NULL
    );
    CREATE TABLE latest_records (
        account_id TEXT PRIMARY KEY REFERENCES accounts (id),
        player_data TEXT NOT NULL,
        stage_data TEXT NOT NULL,
        saved_at INTEGER NOT NULL
    );
    CREATE TABLE run_history (
        id INTEGER PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts (id),
        outcome TEXT NOT NULL,
        stage_data TEXT NOT NULL,
        game_version TEXT NOT NULL,
        recorded_at INTEGER NOT NULL
    );
    CREATE INDEX run_history_by_account ON run_history (account_id, outcome);
    )sql",
};

// SQLite counts every allocation of every connection under one process-wide mutex, which the
// writer and all the readers then queue for (it was most of the server's lock waiting). Nothing
// here reads those counts. Only possible before SQLite is first used in the process; later, the
// call is refused and changes nothing.
void TurnOffMemoryStatistics() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

// One open database with its prepared statements, used by one thread at a time.
class SqliteConnection {
public:
    enum class Role { Writer, Reader, Checkpointer };

    SqliteConnection(const std::filesystem::path& path, bool syncEveryCommit, Role role) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path.string() + ": " + message);
        }
        sqlite3_busy_timeout(db_, 10000);
        Execute("PRAGMA journal_mode = WAL");
        Execute(syncEveryCommit ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        Execute("PRAGMA foreign_keys = ON");
        if (role == Role::Writer) {
            // Every account's latest records are rewritten all the time: keep them in memory
            // rather than reading each page back from the file before changing it.
            Execute("PRAGMA cache_size = -65536");
        }
        // No memory-mapped reads: a reader drops its whole mapping (munmap, and a TLB shoot-down
        // on every core running one of the server's threads) at the start of every read after a
        // commit, which under steady writes is every read, then faults the pages in again. Reading
        // the few pages of a lookup with pread from the operating system's cache costs less.
    }
    ~SqliteConnection() {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StoreError(text);
        }
    }

    // A prepared statement, kept for the connection's life and reset when the use ends. `sql` is
    // a literal: its address is the cache key.
    class Use {
    public:
        Use(SqliteConnection& connection, const char* sql) : db_(connection.db_) {
            sqlite3_stmt*& cached = connection.statements_[sql];
            if (!cached &&
                sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr) != SQLITE_OK) {
                cached = nullptr;
                throw StoreError(sqlite3_errmsg(db_));
            }
            statement_ = cached;
        }
        ~Use() {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        // Binds the values to the statement's parameters 1, 2, ... in order. Texts are bound
        // without a copy: they must outlive the use.
        template <typename... Values>
        Use& Bind(const Values&... values) {
            int index = 0;
            (BindOne(++index, values), ...);
            return *this;
        }
        // True while a row is there to read.
        bool Step() {
            const int result = sqlite3_step(statement_);
            if (result == SQLITE_ROW) return true;
            if (result == SQLITE_DONE) return false;
            throw StoreError(sqlite3_errmsg(db_));
        }
        void Run() {
            while (Step()) {
            }
        }
        std::string Text(int column) const {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
            return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                        : std::string();
        }
        int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

    private:
        void BindOne(int index, std::string_view text) {
            Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                    SQLITE_STATIC));
        }
        void BindOne(int index, int64_t number) { Check(sqlite3_bind_int64(statement_, index, number)); }

        void Check(int result) const {
            if (result != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
        }
        sqlite3* db_;
        sqlite3_stmt* statement_ = nullptr;
    };

    int Changes() const { return sqlite3_changes(db_); }
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

namespace {

// The two record writes, the same whether their caller sleeps until the commit or hands them
// over. The texts are held as views: the caller keeps them until the write is done either way.
auto SaveLatestJob(std::string_view accountId, std::string_view playerData, std::string_view stageData) {
    return [accountId, playerData, stageData](SqliteConnection& db) {
        SqliteConnection::Use(db, record_sql::kSaveLatest)
            .Bind(accountId, playerData, stageData, NowMillis())
            .Run();
    };
}

auto AppendRunJob(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                  std::string_view gameVersion, int64_t unixMillis) {
    return [accountId, outcome, stageData, gameVersion, unixMillis](SqliteConnection& db) {
        SqliteConnection::Use(db, record_sql::kAppendRun)
            .Bind(accountId, RunOutcomeName(outcome), stageData, gameVersion, unixMillis)
            .Run();
    };
}

}  // namespace

// A write whose caller sleeps until it is committed; it lives on the caller's stack.
class SqliteRecordStore::WaitedWrite final : public PendingWrite {
public:
    explicit WaitedWrite(WriteJob job) : job_(job) {}

    void Run(SqliteConnection& db) override { job_(db); }
    void Finish(std::exception_ptr failure) override {
        {
            const std::lock_guard lock(mutex_);
            failure_ = failure;
            done_ = true;
        }
        wake_.notify_one();
    }
    WaitedWrite* Waited() override { return this; }
    // What the write threw, once it is committed or has failed. Waking a sleeping thread costs
    // the waker several microseconds, so the writer wakes only the first waiter of a batch and
    // every woken one wakes two more: a batch of 200 is woken in about eight rounds, by the
    // waiting threads themselves.
    std::exception_ptr Await() {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return done_; });
        }
        for (size_t next = 2 * index + 1; next <= 2 * index + 2 && next < waiters->size(); ++next) {
            (*waiters)[next]->Finish((*waiters)[next]->failure);
        }
        return failure_;
    }

    // Set by the writer before the first of the batch is woken: the batch's sleeping callers,
    // this one's place among them, and how its write ended.
    std::shared_ptr<const std::vector<WaitedWrite*>> waiters;
    size_t index = 0;
    std::exception_ptr failure;

private:
    WriteJob job_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::exception_ptr failure_;
};

// A write handed over by a caller that does not wait: it owns its job (the texts it refers to are
// the caller's) and tells `done` how it ended, on the writer thread.
template <typename Job>
class SqliteRecordStore::HandedOverWrite final : public PendingWrite {
public:
    HandedOverWrite(Job job, WriteDone done) : job_(std::move(job)), done_(std::move(done)) {}

    void Run(SqliteConnection& db) override { job_(db); }
    void Finish(std::exception_ptr failure) override {
        const std::unique_ptr<HandedOverWrite> self(this);
        done_(failure);
    }

private:
    Job job_;
    WriteDone done_;
};

class SqliteRecordStore::ReadLease {
public:
    ReadLease(SqliteRecordStore& store, std::unique_ptr<SqliteConnection> connection)
        : store_(store), connection_(std::move(connection)) {}
    ~ReadLease() {
        const std::lock_guard lock(store_.readersMutex_);
        store_.idleReaders_.push_back(std::move(connection_));
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    SqliteConnection& operator*() { return *connection_; }

private:
    SqliteRecordStore& store_;
    std::unique_ptr<SqliteConnection> connection_;
};

SqliteRecordStore::SqliteRecordStore(Options options) : options_(std::move(options)) {
    TurnOffMemoryStatistics();
    writer_ = std::make_unique<SqliteConnection>(options_.path, options_.syncEveryCommit,
                                                 SqliteConnection::Role::Writer);
    // Migrate under the write lock, so two servers started on one file at once take turns.
    writer_->Execute("BEGIN IMMEDIATE");
    try {
        int version = 0;
        {
            SqliteConnection::Use pragma(*writer_, "PRAGMA user_version");
            if (pragma.Step()) version = static_cast<int>(pragma.Integer(0));
        }
        if (version > SchemaVersion()) {
            throw StoreError("the database has schema version " + std::to_string(version) +
                             ", newer than this server's " + std::to_string(SchemaVersion()));
        }
        for (; version < SchemaVersion(); ++version) writer_->Execute(kMigrations[version]);
        writer_->Execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
        writer_->Execute("COMMIT");
    } catch (...) {
        writer_->Execute("ROLLBACK");
        throw;
    }
    checkpointer_ = std::make_unique<SqliteConnection>(options_.path, options_.syncEveryCommit,
                                                       SqliteConnection::Role::Checkpointer);
    // Checkpoints move off the writer: the hook (which replaces SQLite's automatic checkpoint
    // on commit) only wakes the checkpoint thread once the WAL has grown enough.
    sqlite3_wal_hook(
        writer_->Handle(),
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SqliteRecordStore*>(self)->WalGrew(frames);
            return SQLITE_OK;
        },
        this);
    checkpointThread_ = std::thread([this] { CheckpointLoop(); });
    writerThread_ = std::thread([this] { WriterLoop(); });
}

SqliteRecordStore::~SqliteRecordStore() {
    {
        const std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueReady_.notify_all();
    writerThread_.join();
    {
        const std::lock_guard lock(checkpointMutex_);
        checkpointStopping_ = true;
    }
    checkpointWanted_.notify_all();
    checkpointThread_.join();
}

void SqliteRecordStore::WalGrew(int frames) {
    if (frames < kCheckpointFrames) return;
    {
        const std::lock_guard lock(checkpointMutex_);
        if (checkpointDue_) return;
        checkpointDue_ = true;
    }
    checkpointWanted_.notify_one();
}

void SqliteRecordStore::CheckpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWanted_.wait(lock, [this] { return checkpointStopping_ || checkpointDue_; });
        if (checkpointStopping_) return;
        checkpointDue_ = false;
        lock.unlock();
        // PASSIVE: copies what no reader still needs and never makes the writer wait.
        int walFrames = 0;
        int copiedFrames = 0;
        sqlite3_wal_checkpoint_v2(checkpointer_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames,
                                  &copiedFrames);
        // The writer starts the WAL over only once all of it has been copied back, which never
        // happens while it keeps appending. Each pass leaves what was appended during it; once
        // that is little, the writer copies it itself between two batches (a short pause),
        // otherwise another pass follows at once.
        const int left = walFrames - copiedFrames;
        lock.lock();
        if (left > kCatchUpFrames) {
            checkpointDue_ = true;
        } else if (left > 0) {
            walCatchUp_ = true;
        }
    }
}

int SqliteRecordStore::SchemaVersion() {
    return static_cast<int>(std::size(kMigrations));
}

void SqliteRecordStore::Enqueue(PendingWrite* write) {
    {
        const std::lock_guard lock(queueMutex_);
        if (stopping_) throw StoreError("the store is closing");
        queue_.push_back(write);
    }
    queueReady_.notify_one();
}

void SqliteRecordStore::Write(WriteJob job) {
    WaitedWrite pending(job);
    Enqueue(&pending);
    if (const std::exception_ptr failure = pending.Await()) std::rethrow_exception(failure);
}

template <typename Job>
void SqliteRecordStore::WriteThen(Job job, WriteDone done) {
    auto* pending = new HandedOverWrite<Job>(std::move(job), std::move(done));
    try {
        Enqueue(pending);  // the writer's now; it ends with Finish
    } catch (...) {
        // The caller hears of it like of any failed write, and only once.
        pending->Finish(std::current_exception());
    }
}

void SqliteRecordStore::WriterLoop() {
    std::vector<PendingWrite*> batch;
    std::vector<std::exception_ptr> failures;
    for (;;) {
        batch.clear();
        {
            std::unique_lock lock(queueMutex_);
            queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything queued has been written
            while (!queue_.empty() && static_cast<int>(batch.size()) < options_.maxBatch) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        if (walCatchUp_.exchange(false)) {
            // Only what was appended since the checkpoint thread's pass is left to copy.
            sqlite3_wal_checkpoint_v2(writer_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        }
        CommitBatch(batch, failures);
        // Only now, with the batch committed, does any caller learn that its write succeeded. A
        // caller that handed its write over is told without being woken (an event loop gets one
        // wake-up for all of its answers in the batch); sleeping callers wake each other.
        std::shared_ptr<std::vector<WaitedWrite*>> waiters;
        for (size_t i = 0; i < batch.size(); ++i) {
            WaitedWrite* waited = batch[i]->Waited();
            if (!waited) {
                batch[i]->Finish(failures[i]);
                continue;
            }
            if (!waiters) waiters = std::make_shared<std::vector<WaitedWrite*>>();
            waited->failure = failures[i];
            waited->index = waiters->size();
            waiters->push_back(waited);
        }
        if (waiters) {
            for (WaitedWrite* waited : *waiters) waited->waiters = waiters;
            waiters->front()->Finish(waiters->front()->failure);
        }
    }
}

void SqliteRecordStore::CommitBatch(const std::vector<PendingWrite*>& batch,
                                    std::vector<std::exception_ptr>& failures) {
    failures.assign(batch.size(), nullptr);
    try {
        // Prepared once like every other statement: these run several times per write.
        const auto run = [this](const char* sql) { SqliteConnection::Use(*writer_, sql).Run(); };
        run("BEGIN IMMEDIATE");
        for (size_t i = 0; i < batch.size(); ++i) {
            run("SAVEPOINT one_write");
            try {
                batch[i]->Run(*writer_);
                run("RELEASE one_write");
            } catch (...) {
                failures[i] = std::current_exception();
                run("ROLLBACK TO one_write");
                run("RELEASE one_write");
            }
        }
        run("COMMIT");
    } catch (...) {
        // The transaction itself failed: nothing of the batch is stored.
        const std::exception_ptr failure = std::current_exception();
        try {
            writer_->Execute("ROLLBACK");
        } catch (const StoreError&) {
            // Already rolled back by SQLite.
        }
        failures.assign(batch.size(), failure);
    }
}

SqliteRecordStore::ReadLease SqliteRecordStore::Read() {
    {
        const std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            std::unique_ptr<SqliteConnection> connection = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return ReadLease(*this, std::move(connection));
        }
    }
    return ReadLease(*this, std::make_unique<SqliteConnection>(options_.path, options_.syncEveryCommit,
                                                               SqliteConnection::Role::Reader));
}

void SqliteRecordStore::CreateGuestAccount(std::string_view accountId, std::string_view tokenHash) {
    Write([&](SqliteConnection& db) {
        const int64_t now = NowMillis();
        SqliteConnection::Use(db, record_sql::kInsertAccount).Bind(accountId, now).Run();
        SqliteConnection::Use(db, record_sql::kInsertToken).Bind(tokenHash, accountId, now).Run();
    });
}

std::string SqliteRecordStore::SignInSubject(std::string_view issuer, std::string_view subject,
                                             std::string_view newAccountId, std::string_view tokenHash) {
    std::string accountId;
    Write([&](SqliteConnection& db) {
        const int64_t now = NowMillis();
        SqliteConnection::Use(db, record_sql::kInsertSubject).Bind(newAccountId, issuer, subject, now).Run();
        {
            SqliteConnection::Use find(db, record_sql::kFindSubject);
            if (!find.Bind(issuer, subject).Step()) throw StoreError("the subject's account vanished");
            accountId = find.Text(0);
        }
        SqliteConnection::Use(db, record_sql::kInsertToken).Bind(tokenHash, accountId, now).Run();
    });
    return accountId;
}

std::optional<std::string> SqliteRecordStore::AccountForToken(std::string_view tokenHash) {
    ReadLease db = Read();
    SqliteConnection::Use find(*db, record_sql::kFindToken);
    if (!find.Bind(tokenHash).Step()) return std::nullopt;
    return find.Text(0);
}

void SqliteRecordStore::SaveLatest(std::string_view accountId, std::string_view playerData,
                                   std::string_view stageData) {
    Write(SaveLatestJob(accountId, playerData, stageData));
}

void SqliteRecordStore::AppendRun(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                                  std::string_view gameVersion, int64_t unixMillis) {
    Write(AppendRunJob(accountId, outcome, stageData, gameVersion, unixMillis));
}

void SqliteRecordStore::SaveLatestThen(std::string_view accountId, std::string_view playerData,
                                       std::string_view stageData, WriteDone done) {
    WriteThen(SaveLatestJob(accountId, playerData, stageData), std::move(done));
}

void SqliteRecordStore::AppendRunThen(std::string_view accountId, RunOutcome outcome,
                                      std::string_view stageData, std::string_view gameVersion,
                                      int64_t unixMillis, WriteDone done) {
    WriteThen(AppendRunJob(accountId, outcome, stageData, gameVersion, unixMillis), std::move(done));
}

std::optional<LatestRecords> SqliteRecordStore::LoadLatest(std::string_view accountId) {
    ReadLease db = Read();
    SqliteConnection::Use find(*db, record_sql::kLoadLatest);
    if (!find.Bind(accountId).Step()) return std::nullopt;
    return LatestRecords{find.Text(0), find.Text(1)};
}

int64_t SqliteRecordStore::CountRuns(std::string_view accountId, RunOutcome outcome) {
    ReadLease db = Read();
    SqliteConnection::Use count(*db, record_sql::kCountRuns);
    return count.Bind(accountId, RunOutcomeName(outcome)).Step() ? count.Integer(0) : 0;
}

bool SqliteRecordStore::Healthy() {
    try {
        ReadLease db = Read();
        SqliteConnection::Use check(*db, "SELECT 1");
        return check.Step();
    } catch (const StoreError&) {
        return false;
    }
}
