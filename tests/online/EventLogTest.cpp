/*
 * Checks a log that turns each event into one JSON line and appends it to a file in a given
 * folder. The first test compares the formatting alone against literal text; the others go through
 * a real log on disk, fed directly or through the static analytics calls. File contents are read
 * back only after the log object has gone out of scope, so whatever it still held has been written
 * by then.
 */
#include "online/EventLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

TEST(EventLogTest, AnEventIsOneJsonLineWithItsParameterOnlyWhenItHasOne) {
    const auto time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1234));
    struct Case {
        const char* event;
        const char* name;
        const char* value;
        const char* line;
    };
    // An empty name leaves out both "param" and "value". The byte 0xFF is not valid UTF-8 and
    // comes out as U+FFFD, whose bytes EF BF BD sit in an ordinary literal because a raw string
    // would not process the escapes.
    for (const Case& c : {
             Case{"Start_Game", "", "", R"({"time":"1970-01-01T00:00:01.234Z","event":"Start_Game"})"},
             Case{"Pay_Tax", "Turn", "3",
                  R"({"time":"1970-01-01T00:00:01.234Z","event":"Pay_Tax","param":"Turn","value":"3"})"},
             Case{
                 "say \"hi\"\n", "이름", "값",
                 R"({"time":"1970-01-01T00:00:01.234Z","event":"say \"hi\"\n","param":"이름","value":"값"})"},
             Case{"bad\xff", "", "",
                  R"({"time":"1970-01-01T00:00:01.234Z","event":"bad)"
                  "\xEF\xBF\xBD"
                  R"("})"},
         }) {
        EXPECT_EQ(EventLog::Line(time, c.event, c.name, c.value), c.line);
    }
}

TEST(EventLogTest, EventsAreAppendedInOrderAndSurviveTheNextStart) {
    TempFolder folder;
    {
        EventLog log(folder.Path() / "data");
        // Declared after the log, so it is destroyed first and the static calls are disconnected
        // before their target goes away.
        AnalysticManager::ScopedService connected(log.AsService());
        AnalysticManager::AnalysticStr("Start_Game");
        AnalysticManager::AnalysticStr("Priest_Fail", "Turn", "7");
    }
    {
        // A second log on the same folder has to add to the file; truncating it on opening would
        // leave one line instead of three.
        EventLog log(folder.Path() / "data");
        log.Append("Start_Game", "", "");
    }
    const std::vector<std::string> lines = ReadLines(folder.Path() / "data" / EventLog::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> events;
    for (const std::string& line : lines) events.push_back(nlohmann::json::parse(line)["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"Start_Game", "Priest_Fail", "Start_Game"}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], "7");
}

TEST(EventLogTest, TheFileIsRotatedBeforeALineWouldTakeItPastItsLimit) {
    TempFolder folder;
    // A line here takes about 59 bytes, so six fit into 400 and forty events force several
    // rotations. The two files together then keep only the latest events, while the batch handler
    // still sees all forty.
    constexpr std::uintmax_t kLimit = 400;
    std::vector<std::string> batched;
    std::mutex batchedMutex;
    {
        EventLog log(folder.Path(), kLimit);
        log.OnBatch([&](const std::vector<std::string>& lines) {
            std::lock_guard lock(batchedMutex);
            batched.insert(batched.end(), lines.begin(), lines.end());
        });
        for (int i = 0; i < 40; ++i) log.Append("PlayCount_" + std::to_string(i), "", "");
        // Has to come before the count, which expects every batch to have been delivered once this
        // returns.
        log.Flush();
        EXPECT_EQ(batched.size(), 40u);
    }
    const auto current = ReadLines(folder.Path() / EventLog::kFileName);
    const auto rotated = ReadLines(folder.Path() / EventLog::kRotatedName);
    EXPECT_LE(std::filesystem::file_size(folder.Path() / EventLog::kFileName), kLimit);
    EXPECT_LE(std::filesystem::file_size(folder.Path() / EventLog::kRotatedName), kLimit);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    // Whole lines only, and the newest event is in the current file right after the rotated ones.
    for (const auto* file : {&rotated, &current}) {
        for (const std::string& line : *file) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    EXPECT_EQ(nlohmann::json::parse(current.back())["event"], "PlayCount_39");
    // Cutting the 10 characters of "PlayCount_" leaves the number: if the rotated file ends with
    // "PlayCount_35", the current one must begin with "PlayCount_36", so no event is lost or
    // doubled at the switch.
    const int lastRotated =
        std::stoi(nlohmann::json::parse(rotated.back())["event"].get<std::string>().substr(10));
    EXPECT_EQ(nlohmann::json::parse(current.front())["event"],
              "PlayCount_" + std::to_string(lastRotated + 1));
    EXPECT_EQ(batched.back(), current.back());
}

TEST(EventLogTest, AFolderThatCannotBeWrittenCostsTheEventsNotThePlay) {
    TempFolder folder;
    // A regular file stands where the parent folder would be, so "data" cannot be created below
    // it. Append and Flush must still return without throwing.
    const std::filesystem::path blocked = folder.Write("not-a-folder", "x");
    EventLog log(blocked / "data");
    log.Append("Start_Game", "", "");
    log.Flush();
    EXPECT_FALSE(std::filesystem::exists(blocked / "data"));
}

}  // namespace
