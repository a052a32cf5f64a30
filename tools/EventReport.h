#pragma once
// What the game's analytics event files (events.jsonl, one JSON object per line) say about play:
// how often each event was sent, how many runs were started, cleared and lost per job and
// difficulty, on which turn the lost runs ended, and how often each ad action asked for an ad.
//
// A run's job and difficulty arrive as two events in a row ("Priest_Fail" then "Fail_Normal");
// they are paired when they follow each other in one file. A half without its partner is counted
// under "?" so nothing is silently dropped.

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/JsonValue.h"

struct EventReport {
    struct RunCounts {
        int64_t started = 0;
        int64_t cleared = 0;
        int64_t failed = 0;
        std::vector<int32_t> failedTurns;  // the "Turn" of every lost run that carried one
    };
    // "<job>/<difficulty>", e.g. "Priest/Normal", "?/Hard".
    using RunKey = std::pair<std::string, std::string>;

    int64_t files = 0;
    int64_t lines = 0;                  // events read
    int64_t malformed = 0;              // lines that are not an event object (blank lines are not counted)
    std::vector<std::string> problems;  // "FILE:LINE: what", the first few malformed lines
    std::map<std::string, int64_t> counts;
    std::map<RunKey, RunCounts> runs;
    std::map<int32_t, int64_t> failedByTurn;
    std::map<std::string, int64_t> adsRequested;  // every ad action, zero when never asked

    EventReport();

    // Reads one file's lines; `name` is used in problems.
    void Read(std::istream& in, std::string_view name);

    Json ToJson() const;
    // The report as aligned text tables.
    std::string ToTable() const;

    // The ad actions, in the game's order: extra offer spin, removal token, retry, double exp.
    static const std::vector<std::pair<std::string, std::string>>& AdActions();
};
