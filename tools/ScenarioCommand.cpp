/*
 * Command-line front of the scenario runner: it picks the file name out of the arguments, reads
 * the file whole and passes the text to ScenarioRunner::RunText. The runner does the checking and
 * the playing, and its exit code and message are passed on unchanged.
 */
#include "tools/ScenarioCommand.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/LabOptions.h"
#include "tools/ScenarioRunner.h"

namespace {

constexpr std::string_view kHelp =
    "usage: reeldebt-lab scenario [--pretty] FILE.json\n"
    "Sets up a run exactly as the scenario file describes it, spins it headlessly on the\n"
    "fast-forward clock and prints one JSON object: every spin's grid and slot gold after the\n"
    "collection, the gold and item lists handed to the counters, the gold credited, the popup the\n"
    "spin opened (with the tax and the treasure offer when they happened), and the final run\n"
    "state. docs/spin.md and docs/turn-economy.md list the scenario keys.\n"
    "Exits 2 when the scenario is malformed (the message names the key), 1 when a spin does not\n"
    "finish.\n\n"
    "  --pretty  indent the report (it is one line otherwise)\n";

int RunScenario(LabArgs args, std::ostream& out, std::ostream& err) {
    LabOptions options(args);
    if (options.AnswersHelp(kHelp, out)) return lab_exit::Ok;
    const bool pretty = options.Flag("--pretty");
    // Every word but --pretty counts as a file. A misspelt option next to a file name therefore
    // makes two words and is a usage error, and one standing alone is caught by its leading
    // dashes.
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg != "--pretty") files.push_back(arg);
    }
    if (files.size() != 1 || files[0].starts_with("--")) {
        err << "reeldebt-lab scenario: expected one scenario file\n";
        return lab_exit::Usage;
    }
    std::ifstream file(files[0], std::ios::binary);
    if (!file) {
        err << "reeldebt-lab scenario: cannot read " << files[0] << "\n";
        return lab_exit::Usage;
    }
    std::stringstream text;
    text << file.rdbuf();
    const ScenarioResult result = ScenarioRunner::RunText(text.str());
    if (result.exitCode != 0) {
        err << result.error << "\n";
        return result.exitCode;
    }
    // An indent of -1 makes dump write everything on one line, which lets a caller read one report
    // per line.
    out << result.output.dump(pretty ? 2 : -1) << "\n";
    return lab_exit::Ok;
}

}  // namespace

LabCommand ScenarioCommand() {
    return {"scenario", "play a scenario file headlessly and print what every spin did", kHelp, RunScenario};
}
