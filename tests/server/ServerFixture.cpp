/*
 * Runs the record server inside the test process. ServerTest::SetUp picks the database for the
 * backend, Start() builds a RunningServer on it, and tests reach that server through HTTP clients
 * or directly through its store. The serving thread lives as long as the RunningServer.
 */
#include <gtest/gtest.h>

#include "ServerFixture.h"

#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/OpenRecordStore.h"

std::string BackendName(Backend backend) {
    return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::optional<std::string> TestPostgresUrl() {
    const char* url = std::getenv("REELDEBT_TEST_POSTGRES");
    // A variable set to nothing counts as not set.
    if (!url || !*url) return std::nullopt;
    return std::string(url);
}

RunningServer::RunningServer(const std::string& database, RecordServerOptions options) {
    ServerConfig config;
    config.db = database;
    config.dbPool = 4;
    store_ = OpenRecordStore(config);
    options.threads = 8;
    server_ = std::make_unique<RecordServer>(*store_, log_, std::move(options));
    // Port 0 lets the system choose a free one. Bind() has to come before the thread starts, so
    // that port_ is known once the constructor returns.
    port_ = server_->Bind("127.0.0.1", 0);
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    serving_ = std::thread([this] { server_->Serve(); });
}

RunningServer::~RunningServer() {
    // Serve() has to be told to end first; join() alone would keep waiting for it.
    server_->Stop();
    serving_.join();
}

httplib::Client RunningServer::Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

httplib::Result RunningServer::PostForm(const std::string& path, const httplib::Params& form,
                                        const std::string& token) const {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return Client().Post(path, headers, form);
}

Account RunningServer::NewGuest() const {
    const httplib::Result result = PostForm("/Account/Guest", {});
    if (!result || result->status != 200) throw std::runtime_error("guest sign-in failed");
    const nlohmann::json answer = nlohmann::json::parse(result->body);
    return Account{answer.at("id").get<std::string>(), answer.at("token").get<std::string>()};
}

void ServerTest::SetUp() {
    if (GetParam() == Backend::Postgres) {
        const std::optional<std::string> url = TestPostgresUrl();
        if (!url)
            GTEST_SKIP()
                << "no PostgreSQL cluster given (REELDEBT_TEST_POSTGRES); scripts/test.sh starts one";
        database_ = *url;
    } else {
        database_ = "sqlite:" + (folder_.Path() / "records.db").string();
    }
}

RunningServer& ServerTest::Start(RecordServerOptions options) {
    // Assigning alone would build the new server while the old one still ran. The reset makes sure
    // that the two do not have the database open together.
    server_.reset();
    server_ = std::make_unique<RunningServer>(database_, std::move(options));
    return *server_;
}
