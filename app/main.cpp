// reeldebt: the game.

#include "app/CommandLine.h"
#include "app/Game.h"

#include <cstdio>

// Parses the arguments and hands the options to the game, whose result becomes the exit status.
int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "reeldebt: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    // Tested after the error, so a command line with both exits with 2.
    if (parsed.options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    return RunGame(parsed.options);
}
