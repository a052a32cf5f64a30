// The data directory's resolution and creation, the log's outputs, the platform facts and the
// calendar.

#include "TempDir.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/FixedCalendar.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SystemCalendar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using engine::DataDirectory;

// The returned function keeps its own copy of the map, so it can be used after the argument is
// gone. A variable that is missing gives nullopt, while one set to an empty text gives that text;
// the rows below need both.
DataDirectory::Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

TEST(DataDirectory, FollowsTheSettingThenXdgThenHome) {
    struct Row {
        const char* setting;
        std::map<std::string, std::string> environment;
        const char* expected;
    };
    // A setting is taken as it stands, without the game's folder added. An XDG path that is
    // relative or empty counts as not set and HOME is used; if HOME is not absolute either, the
    // path stays empty.
    const Row rows[] = {
        {"/opt/saves", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/opt/saves"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/reeldebt"},
        {"", {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}}, "/home/p/.local/share/reeldebt"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/reeldebt"},
        {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/reeldebt"},
        {"", {{"HOME", "not/absolute"}}, ""},
        {"", {}, ""},
    };
    for (const Row& row : rows) {
        engine::Settings settings;
        // An empty setting in a row means the key is not set at all.
        if (*row.setting != '\0') settings.Set(DataDirectory::kSettingKey, row.setting);
        const DataDirectory directory(settings, FakeEnvironment(row.environment));
        EXPECT_EQ(directory.Path(), std::filesystem::path(row.expected)) << row.expected;
    }
}

TEST(DataDirectory, IsCreatedOnDemandAndReportsWhatStandsInTheWay) {
    coretest::TempDir temp;
    // The console switch belongs to the whole process, so it is turned on again at the end for the
    // tests that follow.
    engine::Log::SetConsole(false);
    const auto at = [](const std::filesystem::path& home) {
        return DataDirectory(engine::Settings(), FakeEnvironment({{"HOME", home.string()}}));
    };
    const DataDirectory fresh = at(temp.Path() / "home");
    // Making the object only works out the path; nothing is created on disk before Ensure.
    EXPECT_FALSE(std::filesystem::exists(fresh.Path()));
    EXPECT_TRUE(fresh.Ensure());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "home/.local/share/reeldebt"));
    EXPECT_TRUE(fresh.Ensure());  // already there

    std::filesystem::create_directories(temp.Path() / "blocked/.local/share");
    // A plain file takes the name the folder needs. The temporary stream closes at the end of this
    // statement, so the file exists when Ensure runs.
    std::ofstream(temp.Path() / "blocked/.local/share/reeldebt") << "a file, not a folder";
    EXPECT_FALSE(at(temp.Path() / "blocked").Ensure());
    // Without any variable the path is empty, and there is nothing to create.
    EXPECT_FALSE(DataDirectory(engine::Settings(), FakeEnvironment({})).Ensure());
    engine::Log::SetConsole(true);
}

TEST(Log, WritesLevelledLinesToTheFileAndSinksAboveTheMinimumLevel) {
    coretest::TempDir temp;
    const std::filesystem::path file = temp.Path() / "logs/game.log";
    engine::Log::SetConsole(false);
    // Nothing here creates the logs folder, so OpenFile has to do it.
    ASSERT_TRUE(engine::Log::OpenFile(file));
    std::vector<std::string> seen;
    const int sink = engine::Log::AddSink([&seen](engine::LogLevel level, std::string_view message) {
        seen.push_back(std::string(engine::LogLevelName(level)) + ":" + std::string(message));
    });
    engine::LogDebug("loading content");
    // The level holds for the file and the sinks alike: "dropped" must turn up in neither.
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::LogDebug("dropped");
    engine::LogWarning("slow frame");
    engine::LogError("save failed");
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    // From here on messages reach only the file, which is why it ends up with four lines and the
    // sink with three.
    engine::Log::RemoveSink(sink);
    engine::LogDebug("after the sink is gone");
    // Closed before it is read below, so that all lines are on disk.
    engine::Log::CloseFile();
    engine::LogDebug("after the file is closed");
    engine::Log::SetConsole(true);

    EXPECT_EQ(seen,
              (std::vector<std::string>{"debug:loading content", "warning:slow frame", "error:save failed"}));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The time stamp takes 23 characters, 10 for the date, a space and 12 for the time, so
    // substr(23) starts at the space before the level.
    ASSERT_EQ(lines.size(), 4u);
    // "YYYY-MM-DD hh:mm:ss.mmm [level] message"
    EXPECT_EQ(lines[0].substr(23), " [debug] loading content");
    EXPECT_EQ(lines[1].substr(23), " [warning] slow frame");
    EXPECT_EQ(lines[2].substr(23), " [error] save failed");
    EXPECT_EQ(lines[3].substr(23), " [debug] after the sink is gone");
    EXPECT_EQ(lines[0][4], '-');
    EXPECT_EQ(lines[0][13], ':');

    engine::LogLevel level = engine::LogLevel::Debug;
    // The capital letter is accepted although the log itself writes the name in lower case.
    EXPECT_TRUE(engine::ParseLogLevel("Warning", level));
    EXPECT_EQ(level, engine::LogLevel::Warning);
    EXPECT_FALSE(engine::ParseLogLevel("loud", level));
    EXPECT_FALSE(engine::Log::OpenFile(temp.Path()));  // a directory cannot be a log file
}

TEST(Platform, NamesTheRunningPlatformAndTheBuildsVersion) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Android defines __linux__ as well, so the condition has to exclude it.
    EXPECT_EQ(engine::CurrentPlatform(), engine::Platform::Linux);
    EXPECT_EQ(engine::PlatformName(), "Linux");
#endif
    EXPECT_EQ(engine::PlatformName(engine::Platform::IPhone), "iPhone");
    EXPECT_EQ(engine::VersionText(), REELDEBT_VERSION);
}

TEST(Calendar, FixedCalendarComparesDatesAndSystemCalendarGivesAValidLocalTime) {
    engine::FixedCalendar calendar({2024, 5, 1, 23, 59, 59});
    const engine::LocalDateTime lastDraw{2024, 5, 1, 0, 0, 0};
    EXPECT_TRUE(calendar.Now().SameDate(lastDraw));
    // One second later, but past midnight: the date alone decides, and the time of day plays no
    // part in SameDate.
    calendar.Set({2024, 5, 2, 0, 0, 0});
    EXPECT_FALSE(calendar.Now().SameDate(lastDraw));
    EXPECT_LT(lastDraw, calendar.Now());
    EXPECT_LT(engine::LocalDateTime{}, lastDraw);  // the default is the earliest date

    // The real clock has no value known beforehand, so only the ranges of its fields can be
    // checked.
    const engine::LocalDateTime now = engine::SystemCalendar().Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23 && now.minute >= 0 && now.minute <= 59);
}

}  // namespace
