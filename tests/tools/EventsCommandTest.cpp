/*
 * Runs the `events` command in-process over two small event logs and checks its JSON report, its
 * table report and its refusals. The fixture writes both logs afresh for each test and keeps their
 * paths, which the tests pass through `Lab` to get back an exit code and the captured output. The
 * two report tests read the same logs, so a change to the fixture's events moves the expected
 * figures in both.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalogue/JsonValue.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/LabRun.h"

namespace {

// One log line, ending in a newline. A turn is written as text, so "7" gives
// `"param":"Turn","value":"7"`; an empty turn leaves both keys out. Nothing is escaped, so the
// arguments must not hold quotes or backslashes.
std::string Event(const std::string& name, const std::string& turn = "") {
    std::string line = R"({"time":"2026-12-24T10:00:00.000Z","event":")" + name + "\"";
    if (!turn.empty()) line += R"(,"param":"Turn","value":")" + turn + "\"";
    return line + "}\n";
}

// Two sessions: a Priest run lost on turn 7, a cleared Adventurer run, a Magician run still going
// when the file ends, ads asked for; then a second Priest run lost on turn 3.
class EventsCommandTest : public ::testing::Test {
protected:
    EventsCommandTest() {
        first = folder
                    .Write("events.1.jsonl",
                           Event("Start_Game") + Event("Priest_Start") + Event("Start_Normal") +
                               Event("Pay_Tax", "1") + Event("ShowAdRetry") + Event("Priest_Fail", "7") +
                               Event("Fail_Normal", "7") + "this is not an event\n\n" +
                               Event("Adventurer_Start") + Event("Start_Easy") + Event("ShowAdSpinItem") +
                               Event("ShowAdSpinItem") + Event("Adventurer_Clear") + Event("Clear_Easy") +
                               Event("Magician_Start"))
                    .string();
        second =
            folder
                .Write("events.jsonl", Event("Start_Game") + Event("Priest_Start") + Event("Start_Normal") +
                                           Event("Priest_Fail", "3") + Event("Fail_Normal", "3"))
                .string();
    }

    TempFolder folder;
    std::string first;
    std::string second;
};

TEST_F(EventsCommandTest, TheJsonReportCountsEventsRunsTurnsAndAds) {
    const LabRun run = Lab({"events", "--json", first, second});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A malformed line is reported on the error stream with its file and line, yet the exit code
    // stays 0.
    EXPECT_EQ(run.err, first + ":8: not an event\n");
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["files"], 2);
    EXPECT_EQ(report["events_read"], 19);
    EXPECT_EQ(report["malformed"], 1);
    EXPECT_EQ(report["events"]["Start_Game"], 2);
    EXPECT_EQ(report["events"]["Priest_Fail"], 2);
    // Runs are grouped by job and difficulty, in job order. Magician has no difficulty event after
    // its start, hence "?". The Priest turns 7 and 3 give a mean of 5.0.
    EXPECT_EQ(report["runs"], Json::parse(R"([
        {"job": "Adventurer", "difficulty": "Easy", "started": 1, "cleared": 1, "failed": 0},
        {"job": "Magician", "difficulty": "?", "started": 1, "cleared": 0, "failed": 0},
        {"job": "Priest", "difficulty": "Normal", "started": 2, "cleared": 0, "failed": 2,
         "failed_turn": {"min": 3, "mean": 5.0, "max": 7}}
    ])"));
    // Priest_Fail and Fail_Normal both carry the turn, but one lost run counts once.
    EXPECT_EQ(report["failed_by_turn"], Json::parse(R"({"3": 1, "7": 1})"));
    EXPECT_EQ(report["ads_requested"],
              Json::parse(
                  R"({"ShowAdSpinItem": 2, "ShowAdRemoveItem": 0, "ShowAdRetry": 1, "ShowAdDoubleEXP": 0})"));
}

TEST_F(EventsCommandTest, TheTableReportShowsTheSameFigures) {
    const LabRun run = Lab({"events", first, second});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Matched as substrings, column padding included.
    for (const char* line : {"19 events in 2 files, 1 malformed lines\n",
                             "Priest/Normal          2        0       2  3 / 5.0 / 7\n",
                             "Adventurer/Easy        1        1       0  -\n", "             7     1\n",
                             "retry after an unpaid tax  ShowAdRetry              1\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
}

TEST_F(EventsCommandTest, FilesThatCannotBeReadAreAUsageError) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The last case names a readable log too: an unknown option is refused all the same.
    for (const Case& c : {Case{{"events"}, "expected one or more event files"},
                          Case{{"events", (folder.Path() / "missing.jsonl").string()}, "cannot read"},
                          Case{{"events", "--csv", first}, "unknown argument \"--csv\""}}) {
        const LabRun run = Lab(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
