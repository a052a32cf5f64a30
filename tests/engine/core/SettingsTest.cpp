// Settings files, command lines and typed reads, including the malformed inputs players and
// build scripts produce.

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Settings;

// The sink holds this object's address, so the object must stay where it was built and take the
// sink out before it goes.
class QuietWarnings {
public:
    QuietWarnings() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    ~QuietWarnings() {
        engine::Log::RemoveSink(id_);
        engine::Log::SetConsole(true);
    }
    std::vector<std::string> warnings;

private:
    int id_ = 0;
};

TEST(Settings, FileTextKeepsValuesAsWrittenAndSkipsWhatIsNoSetting) {
    QuietWarnings log;
    Settings settings;
    // The text opens with a UTF-8 byte order mark, which has to be dropped before the first line
    // can be recognised as a comment.
    settings.LoadText(
        "\xEF\xBB\xBF# comment\n"
        "; another comment\n"
        "\n"
        "  server-url =  https://example.com/a?b=c#frag  \r\n"
        "cipher-key = \"  sixteen chars  \"\n"
        "no equals sign here\n"
        " = value without key\n"
        "empty =\n"
        "volume = 1\n"
        "volume = 0.5\n",
        "game.cfg");
    // Only a # at the start of a line makes a comment, so the one inside the value stays, while
    // outer blanks and the carriage return go.
    EXPECT_EQ(settings.GetString("server-url"), "https://example.com/a?b=c#frag");
    EXPECT_EQ(settings.GetString("cipher-key"), "  sixteen chars  ");
    EXPECT_TRUE(settings.Has("empty"));
    // A key with nothing after the equals sign is present, so its empty value wins over the
    // fallback.
    EXPECT_EQ(settings.GetString("empty", "fallback"), "");
    EXPECT_FLOAT_EQ(settings.GetFloat("volume", 0.0f), 0.5f);  // the later line wins
    EXPECT_EQ(settings.All().size(), 4u);
    ASSERT_EQ(log.warnings.size(), 2u);
    // rfind with position 0 tests for a prefix. Comments and blank lines count too, which puts the
    // two bad lines at 6 and 7.
    EXPECT_EQ(log.warnings[0].rfind("game.cfg:6:", 0), 0u) << log.warnings[0];
    EXPECT_EQ(log.warnings[1].rfind("game.cfg:7:", 0), 0u) << log.warnings[1];
}

TEST(Settings, FileIsReadFromDiskAndAMissingFileChangesNothing) {
    coretest::TempDir dir;
    Settings settings;
    settings.Set("kept", "yes");
    EXPECT_FALSE(settings.LoadFile(dir.Path() / "missing.cfg"));
    EXPECT_EQ(settings.All().size(), 1u);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // LoadFile opens the file.
    std::ofstream(dir.Path() / "game.cfg") << "speed = 3\nkept = no\n";
    EXPECT_TRUE(settings.LoadFile(dir.Path() / "game.cfg"));
    EXPECT_EQ(settings.GetInt("speed", 0), 3);
    EXPECT_FALSE(settings.GetBool("kept", true));
}

TEST(Settings, CommandLineOptionsInEveryFormOverrideTheFile) {
    Settings settings;
    settings.LoadText("data-dir = /from/file\nwidth = 800\n");
    // An option takes its value after the first equals sign or from the next argument, even one
    // like -5. --headless and --verbose are followed by something starting with two dashes, so
    // they become true flags. A bare -- ends the options, which leaves --not-an-option positional.
    const char* const argv[] = {"reeldebt-lab", "check", "--data-dir=/tmp/x", "--width",   "1024",
                                "--offset",     "-5",    "--headless",        "--url=a=b", "content",
                                "--verbose",    "--",    "--not-an-option"};
    const std::vector<std::string> positional =
        settings.ApplyCommandLine(static_cast<int>(std::size(argv)), argv);
    EXPECT_EQ(positional, (std::vector<std::string>{"check", "content", "--not-an-option"}));
    EXPECT_EQ(settings.GetString("data-dir"), "/tmp/x");
    EXPECT_EQ(settings.GetInt("width", 0), 1024);
    EXPECT_EQ(settings.GetInt("offset", 0), -5);
    EXPECT_TRUE(settings.GetBool("headless", false));
    EXPECT_TRUE(settings.GetBool("verbose", false));
    EXPECT_EQ(settings.GetString("url"), "a=b");

    Settings base;
    base.Set("width", "640");
    base.Set("height", "480");
    // Values merged in win over those already there, while keys only the base has are kept.
    base.Merge(settings);
    EXPECT_EQ(base.GetInt("width", 0), 1024);
    EXPECT_EQ(base.GetInt("height", 0), 480);
}

TEST(Settings, TypedReadsParseOrFallBackWithAWarning) {
    struct Row {
        const char* value;
        std::int64_t asInt;
        double asDouble;
        int asBool;  // -1: not a bool, falls back
    };
    const Row rows[] = {
        {"42", 42, 42.0, -1},   {" +7 ", 7, 7.0, -1},     {"-3", -3, -3.0, -1},
        {"2.5", -99, 2.5, -1},  {"1e3", -99, 1000.0, -1}, {"12abc", -99, -99.0, -1},
        {"", -99, -99.0, -1},   {"nan", -99, -99.0, -1},  {"99999999999999999999", -99, 1e20, -1},
        {"1", 1, 1.0, 1},       {"0", 0, 0.0, 0},         {"TRUE", -99, -99.0, 1},
        {"Off", -99, -99.0, 0}, {"yes", -99, -99.0, 1},
    };
    for (const Row& row : rows) {
        QuietWarnings log;
        Settings settings;
        settings.Set("key", row.value);
        EXPECT_EQ(settings.GetInt("key", -99), row.asInt) << '"' << row.value << '"';
        EXPECT_DOUBLE_EQ(settings.GetDouble("key", -99.0), row.asDouble) << '"' << row.value << '"';
        const bool expectedBool = row.asBool < 0 ? true : row.asBool == 1;
        EXPECT_EQ(settings.GetBool("key", true), expectedBool) << '"' << row.value << '"';
        // Each read that falls back must warn once. For "2.5" the integer and bool reads fail and
        // the double succeeds, giving 2. The sum works because no row holds a real -99.
        const std::size_t failures = (row.asInt == -99) + (row.asDouble == -99.0) + (row.asBool < 0 ? 1 : 0);
        EXPECT_EQ(log.warnings.size(), failures) << '"' << row.value << '"';
    }
    Settings empty;
    EXPECT_EQ(empty.GetInt("missing", 5), 5);
    EXPECT_EQ(empty.GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(empty.Find("missing"));
}

}  // namespace

TEST(SettingsTest, SavedSettingsLoadBackExactly) {
    Settings saved;
    saved.Set("speed", "2");
    // Outer blanks, literal quotes and an empty value survive only if saving writes them in a form
    // that loading undoes.
    saved.Set("cipher-key", "  keep spaces ");
    saved.Set("quoted", "\"as is\"");
    saved.Set("empty", "");
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "saved" / "game.cfg";
    // Removes what an earlier run left, so SaveFile also has to create the missing directory.
    std::filesystem::remove_all(path.parent_path());
    ASSERT_TRUE(saved.SaveFile(path));
    Settings loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(loaded.All(), saved.All());
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
}
