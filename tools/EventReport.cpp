/*
 * Turns streams of JSON event lines into running totals and prints them as JSON or text tables.
 * Read may be called once per file: it adds to the same member counters each time, while the
 * pairing state for run events is local to the call, so halves in different files never join.
 * ToJson and ToTable format the totals without changing them. AdActions is the shared list that
 * seeds the ad counters and sets their order in the table.
 */
#include "tools/EventReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <optional>
#include <sstream>

namespace {

constexpr std::array<std::string_view, 3> kJobs{"Adventurer", "Priest", "Magician"};
constexpr std::array<std::string_view, 3> kDifficulties{"Easy", "Normal", "Hard"};
constexpr std::array<std::string_view, 3> kPhases{"Start", "Clear", "Fail"};
// Limits `problems` over the whole report, not per file; `malformed` goes on counting past it.
constexpr size_t kMaxProblems = 10;
constexpr std::string_view kUnknown = "?";

enum class Half { Job, Difficulty };

// A run event split into its parts: "Priest_Fail" -> Job, "Priest", "Fail"; "Fail_Normal" ->
// Difficulty, "Normal", "Fail".
struct RunEvent {
    Half half;
    // name and phase view the constant tables above, not the parsed text, so a RunEvent can
    // outlive the JSON line it came from.
    std::string_view name;
    std::string_view phase;
};

// Matches by exact length plus prefix, underscore and suffix. "Priest_Fail" has 6 + 1 + 4 = 11
// characters and matches; "Priest_Failed" has 13 and gives nullopt. Testing the length first also
// keeps the index of the underscore in range.
std::optional<RunEvent> ParseRunEvent(std::string_view event) {
    for (const std::string_view phase : kPhases) {
        for (const std::string_view job : kJobs) {
            if (event.size() == job.size() + 1 + phase.size() && event.starts_with(job) &&
                event[job.size()] == '_' && event.ends_with(phase)) {
                return RunEvent{Half::Job, job, phase};
            }
        }
        for (const std::string_view difficulty : kDifficulties) {
            if (event.size() == phase.size() + 1 + difficulty.size() && event.starts_with(phase) &&
                event[phase.size()] == '_' && event.ends_with(difficulty)) {
                return RunEvent{Half::Difficulty, difficulty, phase};
            }
        }
    }
    return std::nullopt;
}

// Yields the turn only from a line with param "Turn" and a string value that is wholly an int32_t:
// "12" gives 12, while "12a", "" and an out-of-range number give nullopt. contains() goes first
// because reading an absent key of a const Json with [] is not allowed.
std::optional<int32_t> ParseTurn(const Json& line) {
    if (!line.contains("param") || !line.contains("value") || line["param"] != "Turn" ||
        !line["value"].is_string())
        return std::nullopt;
    const std::string& text = line["value"].get_ref<const std::string&>();
    int32_t turn = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), turn);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return turn;
}

std::string Pad(std::string text, size_t width, bool right) {
    // Column widths count characters, not bytes: the names here are ASCII apart from "?".
    if (text.size() >= width) return text;
    // The early return above keeps this size_t subtraction from wrapping below zero.
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

// Rows of cells as a table; `alignment` has one letter per column: 'l' left, 'r' right (counts).
std::string Table(const std::vector<std::vector<std::string>>& rows, std::string_view alignment) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) line += "  ";
            line += Pad(row[i], widths[i], i < alignment.size() && alignment[i] == 'r');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

// Rounds to one decimal, so {4, 5, 5} gives "4.7". The list must not be empty, which the caller
// checks, as the sum is divided by its size.
std::string Mean(const std::vector<int32_t>& values) {
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << sum / double(values.size());
    return text.str();
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& EventReport::AdActions() {
    static const std::vector<std::pair<std::string, std::string>> actions{
        {"ShowAdSpinItem", "extra offer spin"},
        {"ShowAdRemoveItem", "extra remove token"},
        {"ShowAdRetry", "retry after an unpaid tax"},
        {"ShowAdDoubleEXP", "double experience"},
    };
    return actions;
}

EventReport::EventReport() {
    // Seeds each ad action with 0: Read only raises keys found here, and the at() calls in ToJson
    // and ToTable would throw without them.
    for (const auto& [event, name] : AdActions()) adsRequested[event] = 0;
}

void EventReport::Read(std::istream& in, std::string_view name) {
    ++files;
    // The job half of a run event waiting for its difficulty half (the next line).
    std::optional<RunEvent> pendingJob;
    std::optional<int32_t> pendingTurn;
    // Books one run under its job and difficulty, creating the entry on first use. A lost run
    // without a turn raises `failed` but not failedTurns, so failed can exceed the number of turns
    // kept.
    const auto count = [this](std::string_view job, std::string_view difficulty, std::string_view phase,
                              std::optional<int32_t> turn) {
        RunCounts& run = runs[{std::string(job), std::string(difficulty)}];
        if (phase == "Start") ++run.started;
        if (phase == "Clear") ++run.cleared;
        if (phase == "Fail") {
            ++run.failed;
            if (turn) {
                run.failedTurns.push_back(*turn);
                ++failedByTurn[*turn];
            }
        }
    };
    const auto flushJob = [&] {
        if (pendingJob) count(pendingJob->name, kUnknown, pendingJob->phase, pendingTurn);
        pendingJob.reset();
        pendingTurn.reset();
    };

    std::string text;
    for (int64_t number = 1; std::getline(in, text); ++number) {
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        const Json line = Json::parse(text, nullptr, false);
        // With exceptions turned off, parse returns a discarded value for bad JSON. Blank and
        // malformed lines are skipped before flushJob, so a waiting job half survives them.
        if (line.is_discarded() || !line.is_object() || !line.contains("event") ||
            !line["event"].is_string()) {
            ++malformed;
            if (problems.size() < kMaxProblems) {
                problems.push_back(std::string(name) + ":" + std::to_string(number) + ": not an event");
            }
            continue;
        }
        ++lines;
        const std::string& event = line["event"].get_ref<const std::string&>();
        ++counts[event];
        if (adsRequested.contains(event)) ++adsRequested[event];

        const std::optional<RunEvent> run = ParseRunEvent(event);
        // Joins the halves only when the phases agree. "Priest_Fail" with Turn "12", then
        // "Fail_Normal", raises failed for Priest/Normal and stores turn 12; the job half's turn
        // wins, and the difficulty half's is used when the first had none. After "Priest_Start",
        // "Fail_Normal" does not join: they count as Priest/? started and ?/Normal failed.
        if (run && run->half == Half::Difficulty && pendingJob && pendingJob->phase == run->phase) {
            count(pendingJob->name, run->name, run->phase, pendingTurn ? pendingTurn : ParseTurn(line));
            pendingJob.reset();
            pendingTurn.reset();
            continue;
        }
        // Any other event ends the wait, so an unrelated event between two halves splits them into
        // two entries.
        flushJob();
        if (run && run->half == Half::Job) {
            pendingJob = run;
            pendingTurn = ParseTurn(line);
        } else if (run) {
            count(kUnknown, run->name, run->phase, ParseTurn(line));
        }
    }
    // A job half still waiting at the end of the file has no later event to flush it.
    flushJob();
}

Json EventReport::ToJson() const {
    Json runList = Json::array();
    for (const auto& [key, run] : runs) {
        Json entry{{"job", key.first},
                   {"difficulty", key.second},
                   {"started", run.started},
                   {"cleared", run.cleared},
                   {"failed", run.failed}};
        // failed_turn is left out when no lost run carried a turn, which also keeps the mean from
        // dividing by zero.
        if (!run.failedTurns.empty()) {
            const auto [low, high] = std::minmax_element(run.failedTurns.begin(), run.failedTurns.end());
            entry["failed_turn"] =
                Json{{"min", *low},
                     {"mean", std::accumulate(run.failedTurns.begin(), run.failedTurns.end(), 0.0) /
                                  double(run.failedTurns.size())},
                     {"max", *high}};
        }
        runList.push_back(std::move(entry));
    }
    Json byTurn = Json::object();
    for (const auto& [turn, runsLost] : failedByTurn) byTurn[std::to_string(turn)] = runsLost;
    Json ads = Json::object();
    for (const auto& [event, name] : AdActions()) ads[event] = adsRequested.at(event);
    return Json{{"files", files},
                {"events_read", lines},
                {"malformed", malformed},
                {"events", Json(counts)},
                {"runs", std::move(runList)},
                {"failed_by_turn", std::move(byTurn)},
                {"ads_requested", std::move(ads)}};
}

std::string EventReport::ToTable() const {
    std::string out = std::to_string(lines) + " events in " + std::to_string(files) + " file" +
                      (files == 1 ? "" : "s") +
                      (malformed ? ", " + std::to_string(malformed) + " malformed lines" : "") + "\n\n";

    std::vector<std::pair<std::string, int64_t>> byCount(counts.begin(), counts.end());
    // `counts` is ordered by name, and the stable sort keeps that order among equal counts: A 2, B
    // 5, C 2 prints as B, A, C.
    std::stable_sort(byCount.begin(), byCount.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::vector<std::string>> rows{{"event", "count"}};
    for (const auto& [event, n] : byCount) rows.push_back({event, std::to_string(n)});
    out += Table(rows, "lr") + "\n";

    rows = {{"runs", "started", "cleared", "failed", "failed at turn (min / mean / max)"}};
    for (const auto& [key, run] : runs) {
        std::string turns = "-";
        if (!run.failedTurns.empty()) {
            const auto [low, high] = std::minmax_element(run.failedTurns.begin(), run.failedTurns.end());
            turns = std::to_string(*low) + " / " + Mean(run.failedTurns) + " / " + std::to_string(*high);
        }
        rows.push_back({key.first + "/" + key.second, std::to_string(run.started),
                        std::to_string(run.cleared), std::to_string(run.failed), turns});
    }
    out += Table(rows, "lrrrl") + "\n";

    rows = {{"failed at turn", "runs"}};
    for (const auto& [turn, n] : failedByTurn) rows.push_back({std::to_string(turn), std::to_string(n)});
    out += Table(rows, "rr") + "\n";

    rows = {{"ads requested", "event", "requests"}};
    for (const auto& [event, name] : AdActions())
        rows.push_back({name, event, std::to_string(adsRequested.at(event))});
    out += Table(rows, "llr");
    return out;
}
