/*
 * Turns the command line of the simulate command into a batch of simulated runs and prints what
 * came of them. RunSimulate fills a SimulationPlan from the options, loads the content, builds the
 * player policy from it and hands all three to Simulator::Run, which reports its advance through a
 * ProgressLine on the error stream. The finished report then feeds the table, the optional
 * report.json and the optional pictures. Mistakes in the options or the content end the command
 * before a run is played.
 */
#include "tools/SimulateCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "catalogue/ContentLoader.h"
#include "effects/GameEffects.h"
#include "reeldebt/BuildPaths.h"
#include "tools/LabOptions.h"
#include "tools/SimulationPolicy.h"
#include "tools/Simulator.h"

namespace {

constexpr std::string_view kHelp =
    "usage: reeldebt-lab simulate [OPTIONS]\n"
    "Plays whole runs headlessly with the game's own rules and random sources, a player policy\n"
    "answering the offers, and reports per job and difficulty: the clear rate with its 95 %\n"
    "interval, the instalment at which lost runs end, the gold per spin by spin, and the items\n"
    "and treasures most often in winning collections with the clear rate with and without them.\n"
    "The same seed gives the same report whatever the number of threads.\n\n"
    "  --runs N             runs per job and difficulty (default 1000)\n"
    "  --job J|all          Adventurer, Priest, Magician or all (default all)\n"
    "  --difficulty D|all   Easy, Normal, Hard or all (default all)\n"
    "  --policy P           random, first or greedy (default greedy)\n"
    "  --threads T          worker threads (default: the cores of this machine)\n"
    "  --seed S             the simulation's seed (default 1)\n"
    "  --out DIR            writes DIR/report.json and, with python3 and matplotlib,\n"
    "                       DIR/clear-rates.png and DIR/gold-by-turn.png\n"
    "  --check              asserts the run invariants after every spin; exit 1 when one breaks\n"
    "  --content DIR        the content folder (default: the shipped content)\n";

// An absent option or the word all leaves the vector as the caller filled it, so the plan's own
// list stands. A valid name replaces that list with a single entry; an unknown one leaves it
// untouched and returns false.
template <typename E>
bool ReadChoice(const std::optional<std::string>& value, std::vector<E>& into, std::string_view option,
                std::ostream& err) {
    if (!value || *value == "all") return true;
    const std::optional<E> parsed = ParseEnum<E>(*value);
    if (!parsed) {
        err << "reeldebt-lab simulate: " << option << " \"" << *value << "\" is not a " << EnumTypeName<E>()
            << " name or all\n";
        return false;
    }
    into = {*parsed};
    return true;
}

bool ReadNumber(const std::optional<std::string>& value, int64_t min, int64_t max, int64_t& into,
                std::string_view option, std::ostream& err) {
    if (!value) return true;
    char* end = nullptr;
    const long long number = std::strtoll(value->c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so 12x leaves end on the x and is
    // refused. An empty text would leave end on the terminator and pass as 0, hence its own test.
    // A number too long for the type comes back as the nearest long long limit, which the range
    // test refuses.
    if (value->empty() || *end != '\0' || number < min || number > max) {
        err << "reeldebt-lab simulate: " << option << " takes a whole number from " << min << " to " << max
            << "\n";
        return false;
    }
    into = number;
    return true;
}

// Rounds to whole seconds before splitting, so 59.6 prints as 1:00 and not 0:60. Minutes are not
// folded into hours: 3725 seconds print as 62:05.
std::string Clock(double seconds) {
    const auto whole = static_cast<int64_t>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return text;
}

// A bar redrawn in place on a terminal; elsewhere (logs, CI) one line per tenth.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}

    // The speed is an average since construction, so the object has to be made just before the
    // runs start. With no time elapsed, speed and remaining time are 0 instead of a division by
    // zero.
    void operator()(int64_t done, int64_t total) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
        const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0;
        // Rounded down, so 999 of 1000 still shows 99 and 100 means finished. A total of 0, which
        // --runs 0 can give, counts as finished.
        const int percent = total ? static_cast<int>(100 * done / total) : 100;
        if (terminal_) {
            constexpr int kWidth = 30;
            const int filled = percent * kWidth / 100;
            err_ << "\r[" << std::string(static_cast<size_t>(filled), '#')
                 << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << std::setw(3) << percent
                 << " %  " << static_cast<int64_t>(rate) << " runs/s  " << Clock(left) << " left   "
                 << std::flush;
            if (done == total) err_ << "\n";
            return;
        }
        // One call may pass several tenths: a first call at 35 percent prints the lines for 10, 20
        // and 30 with the same counts. nextTenth_ keeps a later call from printing them again.
        while (nextTenth_ <= 10 && percent >= nextTenth_ * 10) {
            err_ << "simulate: " << nextTenth_ * 10 << " % (" << done << " of " << total << " runs, "
                 << static_cast<int64_t>(rate) << " runs/s, " << Clock(left) << " left)\n";
            ++nextTenth_;
        }
    }

private:
    std::ostream& err_;
    bool terminal_;
    int nextTenth_ = 1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void PrintTable(const SimulationReport& report, std::ostream& out) {
    out << std::left << std::setw(12) << "job" << std::setw(8) << "level" << std::setw(8) << "policy"
        << std::right << std::setw(7) << "runs" << std::setw(8) << "clears" << std::setw(9) << "rate"
        << std::setw(18) << "95 % interval"
        << "   " << std::left << std::setw(26) << "pick carrying most wins"
        << "treasure most in wins" << std::right << "\n";
    for (const EntryReport& entry : report.entries) {
        const Json json = entry.ToJson(report.policy);
        const Json& interval = json["clear_rate_95"];
        // Built in its own stream because setw pads just the next value written; the whole
        // interval has to arrive as one string to fill the 18 columns.
        std::ostringstream range;
        range << std::fixed << std::setprecision(1) << interval[0].get<double>() * 100 << "-"
              << interval[1].get<double>() * 100 << " %";
        const auto top = [&](const char* key) {
            // Without a cleared run there is no winning collection to take a share of, so a dash
            // is shown. Otherwise the first element is taken, which relies on the list being
            // sorted by share.
            if (json[key].empty() || entry.Clears() == 0) return std::string("-");
            const Json& first = json[key][0];
            std::ostringstream text;
            text << first["name"].get<std::string>() << " " << std::fixed << std::setprecision(0)
                 << first["winning_share"].get<double>() * 100 << " %";
            return text.str();
        };
        // The rate's 7 columns and the 2 of its percent sign make up the 9 of the heading, so a
        // width has to change in both places.
        out << std::left << std::setw(12) << EnumName(entry.job) << std::setw(8) << EnumName(entry.difficulty)
            << std::setw(8) << report.policy << std::right << std::setw(7) << entry.runs.size()
            << std::setw(8) << entry.Clears() << std::setw(7) << std::fixed << std::setprecision(1)
            << entry.ClearRate() * 100 << " %" << std::setw(18) << range.str() << "   " << std::left
            << std::setw(26) << top("winning_carriers") << top("winning_treasures") << std::right << "\n";
    }
}

// The pictures are drawn by a small matplotlib script beside this command; without python3 or
// matplotlib the report stands alone.
void DrawPictures(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    // Nothing that goes wrong with the pictures reaches the exit code; by now the table and
    // report.json are already written.
    const std::filesystem::path script = std::filesystem::path(REELDEBT_TOOLS_DIR) / "simulate_plots.py";
    if (!std::filesystem::is_regular_file(script)) return;
    // Debian's own interpreter first: its matplotlib is the one scripts/setup.sh installs.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command =
        python + " '" + script.string() + "' '" + folder.string() + "' >/dev/null 2>&1";
    // The folder stands between single quotes in the shell command, which keeps blanks and dollar
    // signs literal. A quote inside the name would end that quoting early.
    if (folder.string().find('\'') != std::string::npos) {
        err << "reeldebt-lab simulate: no pictures for a folder name with a quote in it\n";
        return;
    }
    if (std::system(command.c_str()) == 0) {
        out << "pictures: " << (folder / "clear-rates.png").string() << ", "
            << (folder / "gold-by-turn.png").string() << "\n";
    } else {
        out << "pictures: none (python3 with matplotlib is needed)\n";
    }
}

int RunSimulate(LabArgs args, std::ostream& out, std::ostream& err) {
    LabOptions options(args);
    if (options.AnswersHelp(kHelp, out)) return lab_exit::Ok;
    SimulationPlan plan;
    int64_t runs = plan.runs;
    int64_t threads = std::max(1u, std::thread::hardware_concurrency());
    int64_t seed = plan.seed;
    // The chain stops at the first bad value, so one message is printed and the later options stay
    // unread. That is why the leftover check below is skipped when ok is false.
    const bool ok = ReadNumber(options.Value("--runs"), 0, 10'000'000, runs, "--runs", err) &&
                    ReadNumber(options.Value("--threads"), 1, 1024, threads, "--threads", err) &&
                    ReadNumber(options.Value("--seed"), 0, UINT32_MAX, seed, "--seed", err) &&
                    ReadChoice(options.Value("--job"), plan.jobs, "--job", err) &&
                    ReadChoice(options.Value("--difficulty"), plan.difficulties, "--difficulty", err);
    const std::string policyName = options.Value("--policy").value_or("greedy");
    const std::optional<std::string> outFolder = options.Value("--out");
    plan.checkInvariants = options.Flag("--check");
    const std::filesystem::path content = options.ContentFolder();
    if (!ok || !options.ReportLeftovers("simulate", err)) return lab_exit::Usage;
    // The casts lose nothing, since the limits above keep the given values within the narrower
    // types; UINT32_MAX is the reason the numbers are read as 64 bits.
    plan.runs = static_cast<int32_t>(runs);
    plan.threads = static_cast<int32_t>(threads);
    plan.seed = static_cast<uint32_t>(seed);

    ContentLoadResult loaded = ContentLoader::Load(content, GameEffects());
    if (!loaded.errors.empty()) {
        for (const ContentError& error : loaded.errors) err << error.ToString() << "\n";
        return lab_exit::Problems;
    }
    // Has to come before the run, because loaded.content is moved into the simulator there. The
    // policy stays owned here and outlives the runs that use it.
    const std::unique_ptr<SimulationPolicy> policy = SimulationPolicy::Make(policyName, *loaded.content);
    if (!policy) {
        err << "reeldebt-lab simulate: --policy \"" << policyName << "\" is not random, first or greedy\n";
        return lab_exit::Usage;
    }

    // The bar needs err to be the process's own error stream and that stream to be a terminal; a
    // caller passing another stream gets the plain lines.
    const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
    ProgressLine progress(err, terminal);
    const auto start = std::chrono::steady_clock::now();
    const SimulationReport report =
        Simulator::Run(plan, std::move(loaded.content), *policy, std::ref(progress));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    PrintTable(report, out);
    const int64_t played = static_cast<int64_t>(plan.runs) * static_cast<int64_t>(report.entries.size());
    out << played << " runs in " << std::fixed << std::setprecision(1) << seconds << " s on " << plan.threads
        << " threads (" << static_cast<int64_t>(seconds > 0 ? played / seconds : 0) << " runs/s)\n";
    if (outFolder) {
        const std::filesystem::path folder(*outFolder);
        std::error_code error;
        // The error code is not examined here: if the folder cannot be made, the file does not
        // open, the write fails and the test below reports it.
        std::filesystem::create_directories(folder, error);
        std::ofstream file(folder / "report.json", std::ios::binary);
        file << report.ToJson().dump(2) << "\n";
        if (!file) {
            err << "reeldebt-lab simulate: cannot write " << (folder / "report.json").string() << "\n";
            return lab_exit::Problems;
        }
        // Closing flushes the report to disk before the drawing script is started on the folder.
        file.close();
        out << "report: " << (folder / "report.json").string() << "\n";
        DrawPictures(folder, out, err);
    }
    // Checked last, so a broken invariant still leaves the table and the report for study and
    // changes just the message and the exit code.
    if (const std::string problem = report.FirstProblem(); !problem.empty()) {
        err << "reeldebt-lab simulate: " << problem << "\n";
        return lab_exit::Problems;
    }
    return lab_exit::Ok;
}

}  // namespace

LabCommand SimulateCommand() {
    return {"simulate", "play many whole runs with a player policy and report the clear rates", kHelp,
            RunSimulate};
}
