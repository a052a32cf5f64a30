#pragma once
// The SQLite backend: one database file in WAL mode, created and migrated when the store opens.
//
// Writes go through one writer thread that commits many waiting requests in one transaction
// (group commit): each request still waits until the transaction holding its write has
// committed, but a burst of requests shares one WAL sync instead of paying one each. Each write
// runs inside its own savepoint, so a write that fails rolls back alone and the others of its
// batch still commit. Reads use a pool of separate connections and never wait for the writer.
// Checkpoints (copying the WAL back into the database file) run on a thread of their own.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/RecordStore.h"

class SqliteConnection;

class SqliteRecordStore final : public RecordStore {
public:
    struct Options {
        std::filesystem::path path;
        // FULL syncs the WAL at every commit (a committed batch survives a power cut); NORMAL
        // writes it to the WAL without a sync (survives a crash of the server, not of the
        // machine), SQLite's own recommendation for WAL mode.
        bool syncEveryCommit = true;
        // The most writes one transaction takes; the rest wait for the next one.
        int maxBatch = 1024;
    };

    // Opens (creating when missing) and migrates the database; throws StoreError when it cannot.
    explicit SqliteRecordStore(Options options);
    // Lets the writer commit what is queued, then closes every connection.
    ~SqliteRecordStore() override;

    void CreateGuestAccount(std::string_view accountId, std::string_view tokenHash) override;
    std::string SignInSubject(std::string_view issuer, std::string_view subject,
                              std::string_view newAccountId, std::string_view tokenHash) override;
    std::optional<std::string> AccountForToken(std::string_view tokenHash) override;
    void SaveLatest(std::string_view accountId, std::string_view playerData,
                    std::string_view stageData) override;
    void AppendRun(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                   std::string_view gameVersion, int64_t unixMillis) override;
    void SaveLatestThen(std::string_view accountId, std::string_view playerData, std::string_view stageData,
                        WriteDone done) override;
    void AppendRunThen(std::string_view accountId, RunOutcome outcome, std::string_view stageData,
                       std::string_view gameVersion, int64_t unixMillis, WriteDone done) override;
    std::optional<LatestRecords> LoadLatest(std::string_view accountId) override;
    int64_t CountRuns(std::string_view accountId, RunOutcome outcome) override;
    bool Healthy() override;
    bool CallsAreQuick() const override { return true; }

    // The schema version this build migrates to.
    static int SchemaVersion();

private:
    // The caller's job, called by the writer thread while the caller waits for it (so it may
    // refer to anything on the caller's stack; nothing is copied).
    class WriteJob {
    public:
        template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, WriteJob>)
            WriteJob(F&& job)  // NOLINT: converts from any callable, like std::function
            : object_(const_cast<void*>(static_cast<const void*>(&job))),
              call_([](void* object, SqliteConnection& db) {
                  (*static_cast<std::remove_reference_t<F>*>(object))(db);
              }) {}
        void operator()(SqliteConnection& db) const { call_(object_, db); }

    private:
        void* object_;
        void (*call_)(void*, SqliteConnection&);
    };
    class WaitedWrite;
    // A write waiting for its batch: what to run on the writer's connection, and whom to tell
    // once the transaction holding it has committed or failed. Finish ends its use by the store.
    class PendingWrite {
    public:
        virtual ~PendingWrite() = default;
        virtual void Run(SqliteConnection& db) = 0;
        virtual void Finish(std::exception_ptr failure) = 0;
        // The write whose caller sleeps for it, if this is one.
        virtual WaitedWrite* Waited() { return nullptr; }
    };
    template <typename Job>
    class HandedOverWrite;

    // Queues the job for the writer and waits until its transaction has committed; rethrows
    // what the job (or the commit) threw.
    void Write(WriteJob job);
    // Queues the job and returns; `done` follows the commit. What the job refers to must stay
    // valid until then.
    template <typename Job>
    void WriteThen(Job job, WriteDone done);
    // Throws StoreError when the store is closing.
    void Enqueue(PendingWrite* write);
    void WriterLoop();
    // Each write of the batch keeps its own failure, if it has one.
    void CommitBatch(const std::vector<PendingWrite*>& batch, std::vector<std::exception_ptr>& failures);
    // Called by SQLite after each commit with the WAL's size in pages.
    void WalGrew(int frames);
    void CheckpointLoop();

    // A checkpoint is started once the WAL holds this many pages (128 MiB of 4 KiB pages). Each
    // cycle of the WAL ends with the writer's catch-up, which syncs what was appended during the
    // last pass: a pause of every write. A save writes about five pages, so under a full load a
    // 16 MiB WAL went round dozens of times a second, and those pauses were most of the slowest
    // answers; a larger WAL makes them rarer. The file keeps its largest size (about twice this).
    static constexpr int kCheckpointFrames = 32768;
    // The most pages the writer copies back itself, pausing the writes meanwhile.
    static constexpr int kCatchUpFrames = 256;

    // A reading connection from the pool, handed back when the lease ends.
    class ReadLease;
    ReadLease Read();

    Options options_;
    std::unique_ptr<SqliteConnection> writer_;

    std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<PendingWrite*> queue_;
    bool stopping_ = false;
    std::thread writerThread_;

    std::unique_ptr<SqliteConnection> checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool checkpointStopping_ = false;
    std::atomic<bool> walCatchUp_ = false;
    std::thread checkpointThread_;

    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};
