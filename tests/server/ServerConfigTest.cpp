/*
 * Checks how ParseServerConfig merges its sources and reports mistakes, and that the usage text
 * names the options. Environment() replaces the process environment with a map, so the tests
 * neither read nor change real variables. On failure the parser returns no config and puts a
 * message in error.
 */
#include "server/ServerConfig.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The lambda holds its own copy of the map, so it stays usable after the argument is gone. A
// missing name gives nullopt, which differs from a variable set to an empty string.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

TEST(ServerConfigTest, FlagsWinOverTheEnvironmentWhichWinsOverDefaults) {
    std::string error;
    // The listen address is in both places and the flag wins; loop threads and database come from
    // the environment, the commit setting from its default. --threads=32 also covers the form with
    // an equals sign.
    const std::optional<ServerConfig> config =
        ParseServerConfig({"--listen", "0.0.0.0:9000", "--threads=32"},
                          Environment({{"REELDEBT_SERVER_LISTEN", "127.0.0.1:1"},
                                       {"REELDEBT_SERVER_DB", "sqlite:/tmp/x.db"},
                                       {"REELDEBT_SERVER_LOOP_THREADS", "3"}}),
                          error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->host, "0.0.0.0");
    EXPECT_EQ(config->port, 9000);
    EXPECT_EQ(config->threads, 32);
    EXPECT_EQ(config->loopThreads, 3);
    EXPECT_EQ(config->db, "sqlite:/tmp/x.db");
    EXPECT_TRUE(config->sqliteSyncEveryCommit);
    EXPECT_FALSE(config->help);
}

TEST(ServerConfigTest, MistakesAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        const char* named;
    };
    // The last member is text the message must hold. In the row with just --tls-cert it is the
    // missing partner, and in the last row the required scheme.
    const Case cases[] = {
        {{"--lisen", "x"}, {}, "--lisen"},
        {{"--listen", "nowhere"}, {}, "--listen"},
        {{"--db", "mysql://x"}, {}, "--db"},
        {{"--threads", "0"}, {}, "--threads"},
        {{"--loop-threads", "-1"}, {}, "--loop-threads"},
        {{"--db"}, {}, "--db"},
        {{}, {{"REELDEBT_SERVER_THREADS", "many"}}, "REELDEBT_SERVER_THREADS"},
        {{"--tls-cert", "cert.pem"}, {}, "--tls-key"},
        {{"--oidc-issuer", "https://a"}, {}, "--oidc-jwks"},
        {{"--oidc-issuer", "a", "--oidc-client-id", "b", "--oidc-jwks", "http://plain"}, {}, "https"},
    };
    for (const Case& bad : cases) {
        std::string error;
        EXPECT_FALSE(ParseServerConfig(bad.args, Environment(bad.environment), error));
        EXPECT_NE(error.find(bad.named), std::string::npos) << error;
    }
}

TEST(ServerConfigTest, UsageListsEveryFlagWithItsEnvironmentName) {
    const std::string usage = ServerUsage();
    for (const char* name : {"--listen", "REELDEBT_SERVER_LISTEN", "--db", "REELDEBT_SERVER_DB", "--tls-cert",
                             "--oidc-jwks", "REELDEBT_SERVER_OIDC_CLIENT_ID"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

}  // namespace
