#pragma once
// The real record server on a loopback port, in this process: a store in a temporary folder
// (SQLite) or on the throwaway PostgreSQL cluster that scripts/test.sh starts and names in
// REELDEBT_TEST_POSTGRES, and a thread serving requests until the fixture goes away.

#include <httplib.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "server/RecordServer.h"
#include "server/RecordStore.h"
#include "server/RequestLog.h"
#include "tests/support/TempFolder.h"

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend backend);
// Test output shows the backend's name where it shows the parameter.
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << BackendName(backend);
}

// The PostgreSQL URL of the test cluster, when one was started.
std::optional<std::string> TestPostgresUrl();

struct Account {
    std::string id;
    std::string token;
};

class RunningServer {
public:
    // Opens the store of `database` ("sqlite:..." or a PostgreSQL URL) and serves it.
    explicit RunningServer(const std::string& database, RecordServerOptions options = {});
    ~RunningServer();
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    RecordStore& Store() { return *store_; }

    // A client of this server (answers within a few seconds or fail).
    httplib::Client Client() const;
    // POSTs the form; `token` empty sends no Authorization header.
    httplib::Result PostForm(const std::string& path, const httplib::Params& form,
                             const std::string& token = {}) const;
    Account NewGuest() const;

private:
    std::unique_ptr<RecordStore> store_;
    RequestLog log_{nullptr};
    std::unique_ptr<RecordServer> server_;
    int port_ = -1;
    std::thread serving_;
};

// Each test of this fixture runs once per backend; the PostgreSQL run skips itself when no
// cluster was given.
class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    // Starts (or restarts, on the same database) the server.
    RunningServer& Start(RecordServerOptions options = {});
    void Stop() { server_.reset(); }
    RunningServer& Server() { return *server_; }

    std::string database_;

private:
    TempFolder folder_;
    std::unique_ptr<RunningServer> server_;
};
