// reeldebt-server: reads its configuration and runs until SIGTERM or SIGINT.

#include <cstdio>
#include <string>
#include <vector>

#include "server/ServerConfig.h"
#include "server/ServerMain.h"

int main(int argc, char** argv) {
    // Before any thread exists, so every thread inherits the mask and only the watcher stops us.
    BlockStopSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<ServerConfig> config = ParseServerConfig(args, ProcessEnvironment(), error);
    if (!config) {
        std::fprintf(stderr, "reeldebt-server: %s\n", error.c_str());
        return 2;
    }
    if (config->help) {
        std::fputs(ServerUsage().c_str(), stdout);
        return 0;
    }
    return RunServer(*config);
}
