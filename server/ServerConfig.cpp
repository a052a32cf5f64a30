#include "server/ServerConfig.h"

#include <charconv>
#include <cstdlib>

namespace {

struct Option {
    std::string_view flag;         // "--db"
    std::string_view environment;  // "REELDEBT_SERVER_DB"
    std::string_view value;        // how the value looks, for the usage text
    std::string_view meaning;
    // Applies a value; false with `error` set when it does not fit.
    bool (*apply)(ServerConfig& config, const std::string& value, std::string& error);
};

bool ParseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool ApplyListen(ServerConfig& config, const std::string& value, std::string& error) {
    const size_t colon = value.rfind(':');
    int port = 0;
    if (colon == std::string::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 0, 65535, port)) {
        error = "--listen expects HOST:PORT, for example 127.0.0.1:8080";
        return false;
    }
    std::string host = value.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    config.host = host;
    config.port = port;
    return true;
}

bool ApplyDb(ServerConfig& config, const std::string& value, std::string& error) {
    const bool sqlite = value.starts_with("sqlite:") && value.size() > 7;
    const bool postgres = value.starts_with("postgresql://") || value.starts_with("postgres://");
    if (!sqlite && !postgres) {
        error = "--db expects sqlite:PATH or postgresql://...";
        return false;
    }
    config.db = value;
    return true;
}

template <int ServerConfig::*Member, int Low, int High>
bool ApplyCount(ServerConfig& config, const std::string& value, std::string& error) {
    if (ParseInt(value, Low, High, config.*Member)) return true;
    error = "expected a whole number from " + std::to_string(Low) + " to " + std::to_string(High) + ", not " +
            value;
    return false;
}

bool ApplySync(ServerConfig& config, const std::string& value, std::string& error) {
    if (value != "full" && value != "normal") {
        error = "--sqlite-sync expects full or normal";
        return false;
    }
    config.sqliteSyncEveryCommit = value == "full";
    return true;
}

template <std::string ServerConfig::*Member>
bool ApplyText(ServerConfig& config, const std::string& value, std::string&) {
    config.*Member = value;
    return true;
}

constexpr Option kOptions[] = {
    {"--listen", "REELDEBT_SERVER_LISTEN", "HOST:PORT",
     "address to listen on (default 127.0.0.1:8080; port 0 picks one)", ApplyListen},
    {"--db", "REELDEBT_SERVER_DB", "URL",
     "sqlite:PATH (default sqlite:reeldebt-records.db) or postgresql://user:password@host:port/database",
     ApplyDb},
    {"--loop-threads", "REELDEBT_SERVER_LOOP_THREADS", "N",
     "event-loop threads serving HTTP (default 0: half the cores, at most 8)",
     ApplyCount<&ServerConfig::loopThreads, 0, 256>},
    {"--threads", "REELDEBT_SERVER_THREADS", "N",
     "most threads for requests that wait (PostgreSQL, sign-in); with TLS, clients served at once "
     "(default 256)",
     ApplyCount<&ServerConfig::threads, 1, 10000>},
    {"--db-pool", "REELDEBT_SERVER_DB_POOL", "N", "PostgreSQL connections of this process (default 16)",
     ApplyCount<&ServerConfig::dbPool, 1, 1000>},
    {"--sqlite-sync", "REELDEBT_SERVER_SQLITE_SYNC", "full|normal",
     "full: every commit is synced to disk (default); normal: written to the WAL without a sync", ApplySync},
    {"--tls-cert", "REELDEBT_SERVER_TLS_CERT", "FILE", "PEM certificate chain: serve HTTPS (with --tls-key)",
     ApplyText<&ServerConfig::tlsCertificate>},
    {"--tls-key", "REELDEBT_SERVER_TLS_KEY", "FILE", "PEM private key of the certificate",
     ApplyText<&ServerConfig::tlsPrivateKey>},
    {"--oidc-issuer", "REELDEBT_SERVER_OIDC_ISSUER", "URL",
     "identity provider whose ID tokens sign players in", ApplyText<&ServerConfig::oidcIssuer>},
    {"--oidc-client-id", "REELDEBT_SERVER_OIDC_CLIENT_ID", "ID", "the game's client id: the tokens' audience",
     ApplyText<&ServerConfig::oidcClientId>},
    {"--oidc-jwks", "REELDEBT_SERVER_OIDC_JWKS", "FILE|URL",
     "the provider's signing keys (JWKS), a file or https URL", ApplyText<&ServerConfig::oidcJwks>},
    {"--events-dir", "REELDEBT_SERVER_EVENTS_DIR", "DIR",
     "keep the game's analytics events (POST /Events) in DIR/events.jsonl",
     ApplyText<&ServerConfig::eventsDir>},
};

const Option* FindOption(std::string_view flag) {
    for (const Option& option : kOptions) {
        if (option.flag == flag) return &option;
    }
    return nullptr;
}

bool Apply(const Option& option, ServerConfig& config, const std::string& value, std::string& error) {
    if (option.apply(config, value, error)) return true;
    if (error.find(option.flag) == std::string::npos) error = std::string(option.flag) + ": " + error;
    return false;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::optional<ServerConfig> ParseServerConfig(const std::vector<std::string>& args,
                                              const EnvironmentLookup& environment, std::string& error) {
    ServerConfig config;
    for (const Option& option : kOptions) {
        const std::optional<std::string> value = environment(option.environment);
        if (value && !value->empty() && !Apply(option, config, *value, error)) {
            error = std::string(option.environment) + ": " + error;
            return std::nullopt;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            config.help = true;
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string flag = arg.substr(0, equals);
        const Option* option = FindOption(flag);
        if (!option) {
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = flag + " needs a value";
            return std::nullopt;
        }
        if (!Apply(*option, config, value, error)) return std::nullopt;
    }
    if (config.tlsCertificate.empty() != config.tlsPrivateKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    const int oidcSet = !config.oidcIssuer.empty() + !config.oidcClientId.empty() + !config.oidcJwks.empty();
    if (oidcSet != 0 && oidcSet != 3) {
        error = "ID-token sign-in needs all of --oidc-issuer, --oidc-client-id and --oidc-jwks";
        return std::nullopt;
    }
    if (config.oidcJwks.starts_with("http://")) {
        error = "--oidc-jwks: the keys must come over https";
        return std::nullopt;
    }
    return config;
}

std::string ServerUsage() {
    std::string text =
        "reeldebt-server: the record and account server of Reel Debt.\n\n"
        "usage: reeldebt-server [options]\n\n"
        "Every option can also be given in the environment variable beside it; the flag wins.\n\n";
    for (const Option& option : kOptions) {
        text += "  " + std::string(option.flag) + " " + std::string(option.value) + "\n      " +
                std::string(option.meaning) + "\n      [" + std::string(option.environment) + "]\n";
    }
    text +=
        "  --help\n      this text\n\n"
        "Stops on SIGTERM or SIGINT after answering the requests in flight. Logs one JSON line per\n"
        "request on standard output.\n";
    return text;
}
