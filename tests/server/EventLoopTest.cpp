// The HTTP front over raw sockets: kept-alive and pipelined requests, "100 Continue", refusals
// that close, clients too slow or gone, and a stop that waits for a write still committing.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ServerFixture.h"
#include "server/AccountSecrets.h"
#include "server/SqliteRecordStore.h"

namespace {

using namespace std::chrono_literals;

// The head runs from the status line through the line break of the last header, without the blank
// line. Keeping that break lets Closes() find its header even when it comes last.
struct RawAnswer {
    int status = 0;
    std::string head;
    std::string body;
    bool Closes() const { return head.find("\r\nConnection: close\r\n") != std::string::npos; }
};

// One client connection, written and read byte for byte.
class RawConnection {
public:
    // A refused connection is no test failure here: it leaves fd_ at -1 for Connected() to report,
    // which the stop test uses to see that the port no longer accepts.
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection() { Close(); }
    // The object owns its descriptor; a copy would close the same number a second time, by when it
    // may belong to another connection.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // May be called more than once: fd_ is set to -1, so the destructor does nothing after an
    // explicit close.
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    void Send(std::string_view text) {
        // Without MSG_NOSIGNAL, writing to a connection the server has already closed would raise
        // SIGPIPE and end the whole test program instead of failing one check.
        ASSERT_EQ(send(fd_, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
    }
    // The next answer, or none when the connection closes (or nothing comes) first.
    std::optional<RawAnswer> Read(std::chrono::milliseconds wait = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            // The buffer is searched before the socket is read, because several pipelined answers
            // can arrive in one piece. The second Read() then finds its answer here, and waiting
            // for new bytes would run into the deadline.
            const size_t headEnd = buffered_.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                RawAnswer answer;
                answer.head = buffered_.substr(0, headEnd + 2);
                // In "HTTP/1.1 200 OK" the version and its space fill positions 0 to 8, so the
                // three digits start at 9.
                answer.status = std::stoi(answer.head.substr(9, 3));
                const size_t length = answer.head.find("Content-Length: ");
                // An answer below 200, such as 100 Continue, ends with its headers.
                // "Content-Length: " is 16 characters long, and stoul stops at the line break
                // after the number. An answer without the header counts as having no body.
                const size_t bodyBytes = answer.status < 200 || length == std::string::npos
                                             ? 0
                                             : std::stoul(answer.head.substr(length + 16));
                // The four bytes are the line break of the last header and the blank line. For a
                // health check with the body "ok", headEnd + 6 bytes must be there; with fewer,
                // the loop goes on receiving.
                if (buffered_.size() >= headEnd + 4 + bodyBytes) {
                    answer.body = buffered_.substr(headEnd + 4, bodyBytes);
                    // Removes just this answer and leaves the start of the next one in the buffer.
                    buffered_.erase(0, headEnd + 4 + bodyBytes);
                    return answer;
                }
            }
            if (!Receive(deadline)) return std::nullopt;
        }
    }
    // The answer to a HEAD request, which has no body whatever its length says.
    std::optional<RawAnswer> ReadHead(std::chrono::milliseconds wait = 5s) {
        // Read() would not do here: the HEAD answer announces a length of 2, and it would wait
        // until the deadline for two bytes that do not come.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (buffered_.find("\r\n\r\n") == std::string::npos) {
            if (!Receive(deadline)) return std::nullopt;
        }
        const size_t headEnd = buffered_.find("\r\n\r\n");
        RawAnswer answer;
        answer.head = buffered_.substr(0, headEnd + 2);
        answer.status = std::stoi(answer.head.substr(9, 3));
        buffered_.erase(0, headEnd + 4);
        return answer;
    }
    // Whether the server closes the connection within `wait` (with nothing more to read).
    bool ClosedByServer(std::chrono::milliseconds wait) {
        // Reads until the connection ends or the time is up; only the first sets closed_. Bytes
        // that still arrive go into buffered_ and do not fail the check.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (Receive(deadline)) {
        }
        return closed_;
    }

private:
    // Adds one piece of whatever length to the buffer, and returns false on a timeout as well as
    // on a close. It takes a point in time, not a duration, so that the repeated calls of one
    // Read() share a single limit.
    bool Receive(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd_, POLLIN, 0};
        // The remaining time is tested first because poll() takes a negative timeout as "wait
        // forever".
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[65536];
        const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // closed by the server.
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        buffered_.append(chunk, static_cast<size_t>(got));
        return true;
    }

    int fd_ = -1;
    std::string buffered_;
    bool closed_ = false;
};

// Each line in `extraHeaders` must end with its own line break, since the blank line that ends the
// headers follows directly. The body comes last, so a caller can cut it off by its length and send
// the headers alone.
std::string Post(const std::string& path, const std::string& token, const std::string& body,
                 const std::string& extraHeaders = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: test\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

const std::string kHealthCheck = "GET /healthz HTTP/1.1\r\nHost: test\r\n\r\n";
// Percent-encoded as a form field requires. The server stores the decoded text, so a load gives
// this one back as {"TutorialFlag":true}.
const std::string kProfileForm = "%7B%22TutorialFlag%22%3Atrue%7D";
const std::string kRunForm = "%7B%22SpinCount%22%3A3%7D";

// Each TEST_P below runs once for every backend listed in the instantiation further down.
class EventLoopTest : public ServerTest {};

TEST_P(EventLoopTest, KeptAliveConnectionsAnswerPipelinedRequestsInOrder) {
    Start();
    const Account account = Server().NewGuest();
    RawConnection client(Server().Port());
    ASSERT_TRUE(client.Connected());
    // All in one write: a save whose answer waits for its commit, then a load that must see it,
    // then a refusal, a health check, and a last request that closes.
    client.Send(Post("/SavePlayerData.php", account.token,
                     "ID=" + account.id + "&PlayerData=" + kProfileForm + "&StageData=" + kRunForm) +
                Post("/LoadPlayerData.php", account.token, "ID=" + account.id) +
                "GET /NoSuchThing HTTP/1.1\r\nHost: test\r\n\r\n" + kHealthCheck +
                "GET /healthz HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n");
    // Answers carry nothing that names their request; only their order ties them together. The
    // load could be ready before the save has committed, so the server has to hold its answer back
    // until the save's has gone out.
    const std::optional<RawAnswer> saved = client.Read();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_EQ(saved->body, "OK");
    EXPECT_FALSE(saved->Closes());
    const std::optional<RawAnswer> loaded = client.Read();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->body, "OK\n{\"TutorialFlag\":true}\n{\"SpinCount\":3}");
    // A 404 is an ordinary answer and leaves the connection open, or the two health checks queued
    // behind it would get none.
    EXPECT_EQ(client.Read()->status, 404);
    EXPECT_EQ(client.Read()->body, "ok");
    const std::optional<RawAnswer> last = client.Read();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->body, "ok");
    EXPECT_TRUE(last->Closes());
    EXPECT_TRUE(client.ClosedByServer(2s));

    // HTTP/1.0 closes unless asked to keep the connection; HEAD answers the headers alone.
    RawConnection old(Server().Port());
    old.Send("HEAD /healthz HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    const std::optional<RawAnswer> head = old.ReadHead();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_NE(head->head.find("Content-Length: 2\r\n"), std::string::npos) << head->head;
    EXPECT_NE(head->head.find("Connection: keep-alive\r\n"), std::string::npos) << head->head;
    // The same connection, now without the keep-alive header: the choice is made for each request,
    // so this one is answered and then closed.
    old.Send("GET /healthz HTTP/1.0\r\n\r\n");
    EXPECT_EQ(old.Read()->body, "ok");
    EXPECT_TRUE(old.ClosedByServer(2s));
}

TEST_P(EventLoopTest, ABodyAnnouncedWithExpectIsInvitedOrRefusedBeforeItIsSent) {
    Start();
    const Account account = Server().NewGuest();
    RawConnection client(Server().Port());
    const std::string body = "ID=" + account.id;
    const std::string request = Post("/LoadPlayerData.php", account.token, body, "Expect: 100-continue\r\n");
    // Sends everything but the body, so the server has to react to the headers alone.
    client.Send(request.substr(0, request.size() - body.size()));
    const std::optional<RawAnswer> invited = client.Read(2s);
    ASSERT_TRUE(invited) << "no 100 Continue: libcurl would wait a second before every save";
    EXPECT_EQ(invited->status, 100);
    client.Send(body);
    // The request goes on where it was interrupted. The account is new and has nothing stored,
    // hence a null for each record.
    EXPECT_EQ(client.Read()->body, "OK\nnull\nnull");

    // Too large to take: refused at once, without an invitation, and the connection closes.
    client.Send(
        "POST /SavePlayerData.php HTTP/1.1\r\nHost: test\r\nExpect: 100-continue\r\nContent-Length: " +
        std::to_string(2 << 20) + "\r\n\r\n");
    // 2 << 20 announces 2,097,152 bytes and none of them is sent, so the 413 can only come from
    // the announced length.
    const std::optional<RawAnswer> refused = client.Read();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    EXPECT_TRUE(refused->Closes());
    EXPECT_TRUE(client.ClosedByServer(3s));
}

TEST_P(EventLoopTest, MalformedRequestsAreAnsweredAndTheirConnectionClosed) {
    Start();
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    // The header of 20,000 characters is beyond the limit of 16 * 1024 = 16,384. The last request
    // is well formed, and only its transfer coding makes the server refuse it.
    const Case cases[] = {
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"headers over 16 KiB",
         "GET /healthz HTTP/1.1\r\nHost: t\r\nX: " + std::string(20000, 'x') + "\r\n\r\n", 431},
        {"a transfer coding not understood",
         "POST /Events HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: br\r\n\r\n", 501},
    };
    for (const Case& c : cases) {
        // A new connection for each case, because every one of them ends with the server closing
        // it.
        RawConnection client(Server().Port());
        client.Send(c.bytes);
        const std::optional<RawAnswer> answer = client.Read();
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
        EXPECT_TRUE(answer->Closes()) << c.what;
        EXPECT_TRUE(client.ClosedByServer(3s)) << c.what;
    }
}

TEST_P(EventLoopTest, SlowIdleAndVanishingClientsDoNotHoldTheServer) {
    RecordServerOptions options;
    options.loopThreads = 1;  // one loop: a stalled client would stall everyone
    // Short, so that the waits of up to three seconds below leave ample room for the timeout to
    // strike.
    options.timeout = 300ms;
    Start(options);
    RawConnection trickling(Server().Port());
    // The headers stop in the middle of a line, so this request can never be completed.
    trickling.Send("GET /healthz HTTP/1.1\r\nHost: te");
    RawConnection idle(Server().Port());
    RawConnection halfBody(Server().Port());
    // Announces ten bytes, sends three and closes: the server is left with a body that will not be
    // finished.
    halfBody.Send("POST /Account/Guest HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\nabc");
    halfBody.Close();
    RawConnection goneBeforeTheAnswer(Server().Port());
    // Two requests and then a close, so the server may find the client gone while it still has
    // answers to write.
    goneBeforeTheAnswer.Send(kHealthCheck + kHealthCheck);
    goneBeforeTheAnswer.Close();

    RawConnection served(Server().Port());
    served.Send(kHealthCheck);
    EXPECT_EQ(served.Read(1s)->body, "ok");

    // A request that was begun gets a 408 before its connection closes. For the idle connection,
    // which never sent anything, only the close is checked.
    const std::optional<RawAnswer> late = trickling.Read(3s);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 408);
    EXPECT_TRUE(trickling.ClosedByServer(3s));
    EXPECT_TRUE(idle.ClosedByServer(3s));
    // Still serving, on the same loop, after all of that.
    RawConnection after(Server().Port());
    after.Send(kHealthCheck);
    EXPECT_EQ(after.Read(1s)->body, "ok");
}

INSTANTIATE_TEST_SUITE_P(Backends, EventLoopTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

// A SQLite store whose latest-record saves wait for the test before they are committed.
class HeldStore final : public RecordStore {
public:
    explicit HeldStore(const std::filesystem::path& path)
        : store_(SqliteRecordStore::Options{path, false, 1024}) {}

    bool CallsAreQuick() const override { return true; }
    // The save is queued, not run. The closure copies the string views and not their text, so the
    // caller has to keep the three texts alive until the save has run. Moving `done` out is why
    // the lambda is mutable, and it means that each held save can run only once.
    void SaveLatestThen(std::string_view accountId, std::string_view playerData, std::string_view stageData,
                        WriteDone done) override {
        const std::lock_guard lock(mutex_);
        held_.emplace_back([this, accountId, playerData, stageData, done = std::move(done)]() mutable {
            store_.SaveLatestThen(accountId, playerData, stageData, std::move(done));
        });
        changed_.notify_all();
    }
    // Waits until a save is held.
    bool AwaitHeld() {
        // The condition is checked before waiting, so a save that was held before this call is not
        // missed. Returns false if none comes within five seconds.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [this] { return !held_.empty(); });
    }
    void Release() {
        // The list is swapped out under the lock but run without it, because a save's `done` is
        // the server's code: if it led to another SaveLatestThen on this thread, a lock still held
        // would deadlock.
        std::vector<std::function<void()>> held;
        {
            const std::lock_guard lock(mutex_);
            held.swap(held_);
        }
        for (auto& save : held) save();
    }

    // This and the calls below go straight to the SQLite store. Only SaveLatestThen is held, so
    // the test can create its account and read the record back without a Release().
    void CreateGuestAccount(std::string_view id, std::string_view hash) override {
        store_.CreateGuestAccount(id, hash);
    }
    std::string SignInSubject(std::string_view issuer, std::string_view subject, std::string_view id,
                              std::string_view hash) override {
        return store_.SignInSubject(issuer, subject, id, hash);
    }
    std::optional<std::string> AccountForToken(std::string_view hash) override {
        return store_.AccountForToken(hash);
    }
    void SaveLatest(std::string_view id, std::string_view profile, std::string_view run) override {
        store_.SaveLatest(id, profile, run);
    }
    void AppendRun(std::string_view id, RunOutcome outcome, std::string_view run, std::string_view version,
                   int64_t millis) override {
        store_.AppendRun(id, outcome, run, version, millis);
    }
    std::optional<LatestRecords> LoadLatest(std::string_view id) override { return store_.LoadLatest(id); }
    int64_t CountRuns(std::string_view id, RunOutcome outcome) override {
        return store_.CountRuns(id, outcome);
    }
    bool Healthy() override { return store_.Healthy(); }

private:
    SqliteRecordStore store_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Saves waiting for Release(), in the order they came; guarded by mutex_.
    std::vector<std::function<void()>> held_;
};

TEST(EventLoopStopTest, AStopWaitsForTheWriteStillCommittingAndAnswersIt) {
    TempFolder folder;
    HeldStore store(folder.Path() / "records.db");
    // The client sends the token itself, while the store is given only its hash.
    const std::string token = account_secrets::NewToken();
    const std::string id = account_secrets::NewAccountId();
    store.CreateGuestAccount(id, account_secrets::HashToken(token));
    RequestLog log(nullptr);
    RecordServer server(store, log, RecordServerOptions{});
    // Port 0 lets the system choose a free one, and Bind returns the one it got. Binding before
    // the thread starts means the port is known when the client connects.
    const int port = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.Serve(); });

    RawConnection client(port);
    client.Send(Post("/SavePlayerData.php", token,
                     "ID=" + id + "&PlayerData=" + kProfileForm + "&StageData=" + kRunForm));
    // The stop must come while a write is pending. Without this wait it could overtake the
    // request, and the test would check an ordinary stop instead.
    ASSERT_TRUE(store.AwaitHeld());
    RawConnection idle(port);
    ASSERT_TRUE(idle.Connected());
    server.Stop();
    EXPECT_TRUE(idle.ClosedByServer(2s)) << "an idle connection is closed at once";
    std::this_thread::sleep_for(50ms);  // every loop has seen the stop by now
    EXPECT_FALSE(RawConnection(port).Connected()) << "still accepting after the stop";
    // No answer may come while the write is held, since an OK would promise something not yet
    // stored. Read() also returns none for a closed connection; the answer read after the release
    // shows that this one stayed open.
    EXPECT_FALSE(client.Read(200ms)) << "answered before the commit";
    // The held write alone keeps the server running now.
    EXPECT_TRUE(server.IsRunning());

    // Runs the save on this thread; its `done` then lets the server answer.
    store.Release();
    const std::optional<RawAnswer> answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The request did not ask for a close. The stopping server adds it, because it will take no
    // further request on this connection.
    EXPECT_TRUE(answer->Closes());
    // Serve() returns once the last answer is out, so the join also shows that the stop completes.
    serving.join();
    EXPECT_EQ(store.LoadLatest(id)->StageData, "{\"SpinCount\":3}");
}

}  // namespace
