#pragma once
// The server's configuration: command-line flags, each with the same setting in the environment
// (--db and REELDEBT_SERVER_DB); a flag wins over the environment, which wins over the default.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "sqlite:reeldebt-records.db";  // "sqlite:PATH" or "postgresql://..."
    int loopThreads = 0;                            // 0: chosen for the machine
    int threads = 256;
    int dbPool = 16;  // PostgreSQL connections per server process
    bool sqliteSyncEveryCommit = true;
    std::string tlsCertificate;
    std::string tlsPrivateKey;
    std::string oidcIssuer;
    std::string oidcClientId;
    std::string oidcJwks;
    std::string eventsDir;  // empty: the game's analytics events are not taken
    bool help = false;
};

// Reads an environment variable; replaced in tests.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvironmentLookup ProcessEnvironment();

// The configuration, or none with a message fit for the operator.
std::optional<ServerConfig> ParseServerConfig(const std::vector<std::string>& args,
                                              const EnvironmentLookup& environment, std::string& error);

// The text of --help.
std::string ServerUsage();
