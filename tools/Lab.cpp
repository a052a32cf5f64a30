/*
 * Picks a command by the first word and runs it with the words after it, passing its exit code
 * back unchanged. kCommands is the single table behind LabCommands, the help listing and the
 * dispatch in RunLab, so an entry there reaches all three.
 */
#include "tools/Lab.h"

#include <algorithm>
#include <array>
#include <string>

#include "tools/CatalogueCommand.h"
#include "tools/CheckCommand.h"
#include "tools/EventsCommand.h"
#include "tools/QuestsCommand.h"
#include "tools/RenderTextCommand.h"
#include "tools/SaveCommand.h"
#include "tools/ScenarioCommand.h"
#include "tools/SimulateCommand.h"

namespace {

// One line per command; the count follows.
const auto kCommands = std::to_array<LabCommand>({
    CheckCommand(),
    CatalogueCommand(),
    RenderTextCommand(),
    ScenarioCommand(),
    SimulateCommand(),
    EventsCommand(),
    QuestsCommand(),
    SaveCommand(),
});

void PrintToolHelp(std::ostream& out) {
    out << "usage: reeldebt-lab COMMAND [OPTIONS]\n"
           "Tools for Reel Debt's authors and tests.\n\n"
           "commands:\n";
    size_t width = 0;
    for (const LabCommand& command : kCommands) width = std::max(width, command.name.size());
    for (const LabCommand& command : kCommands) {
        // Pads summaries into one column: with a longest name of 9, "check" is followed by 9 - 5 +
        // 2 = 6 spaces.
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ') << command.summary
            << "\n";
    }
    out << "\n'reeldebt-lab COMMAND --help' shows a command's options.\n";
}

}  // namespace

std::span<const LabCommand> LabCommands() {
    return kCommands;
}

int RunLab(LabArgs args, std::ostream& out, std::ostream& err) {
    // Must precede any use of args[0]. Help nobody asked for goes to `err` with exit 2; requested
    // help goes to `out` with 0.
    if (args.empty()) {
        PrintToolHelp(err);
        return lab_exit::Usage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintToolHelp(out);
        return lab_exit::Ok;
    }
    for (const LabCommand& command : kCommands) {
        if (args[0] == command.name) return command.run(args.subspan(1), out, err);
    }
    err << "reeldebt-lab: unknown command \"" << args[0] << "\"\n\n";
    PrintToolHelp(err);
    return lab_exit::Usage;
}
