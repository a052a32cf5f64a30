/*
 * Feeds each named event file through one EventReport and prints the combined totals as tables or,
 * with --json, one JSON object. Options are claimed first, then all files are read, and only then
 * is a report printed, so an unreadable file yields exit 2 and no partial result.
 */
#include "tools/EventsCommand.h"

#include <fstream>
#include <string>
#include <vector>

#include "tools/EventReport.h"
#include "tools/LabOptions.h"

namespace {

constexpr std::string_view kHelp =
    "usage: reeldebt-lab events [--json] FILE...\n"
    "Reads the game's analytics event files (events.jsonl and its rotated events.1.jsonl, one\n"
    "JSON object per line) and reports: how often each event was sent; runs started, cleared\n"
    "and failed per job and difficulty, with the turn the failed runs reached; the failed runs\n"
    "by turn; the ads requested per ad action.\n"
    "Lines that are not an event are counted and the first ones named on stderr. Exits 2 when a\n"
    "file cannot be read.\n\n"
    "  --json  one JSON object instead of the tables\n";

int RunEvents(LabArgs args, std::ostream& out, std::ostream& err) {
    LabOptions options(args);
    if (options.AnswersHelp(kHelp, out)) return lab_exit::Ok;
    const bool json = options.Flag("--json");
    const std::vector<std::string> files = options.Positionals();
    // Positionals skips words starting with "-", so a mistyped option is still unclaimed here and
    // is reported rather than opened as a file.
    if (!options.ReportLeftovers("events", err)) return lab_exit::Usage;
    if (files.empty()) {
        err << "reeldebt-lab events: expected one or more event files (see --help)\n";
        return lab_exit::Usage;
    }
    EventReport report;
    for (const std::string& path : files) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            err << "reeldebt-lab events: cannot read " << path << "\n";
            return lab_exit::Usage;
        }
        report.Read(file, path);
    }
    // Malformed lines go to `err` and leave the exit code at 0, so `out` holds nothing but the
    // report.
    for (const std::string& problem : report.problems) err << problem << "\n";
    if (json) {
        out << report.ToJson().dump(2) << "\n";
    } else {
        out << report.ToTable();
    }
    return lab_exit::Ok;
}

}  // namespace

LabCommand EventsCommand() {
    return {"events", "report on analytics event files (events.jsonl)", kHelp, RunEvents};
}
