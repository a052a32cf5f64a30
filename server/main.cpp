// reeldebt-server: reads its configuration and runs until SIGTERM or SIGINT.

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "server/ServerConfig.h"
#include "server/ServerMain.h"

int main(int argc, char** argv) {
    // Before any thread exists, so every thread inherits the mask and only the watcher stops us.
    BlockStopSignals();
    // Every request allocates and frees tens of kilobytes (its form fields, the record's lists),
    // on each loop thread from that thread's arena. By default glibc hands an arena's free top
    // back to the system as soon as it passes 128 KiB and maps it again moments later; in a
    // process of many threads each unmap also stops every core that runs one of them (a TLB
    // shoot-down). Keep up to 64 MiB per arena, and map only blocks of 4 MiB or more directly.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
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
