/*
 * Pins down the contract of ParseCommandLine: it reports problems through the error text, which is
 * empty on success, and hands back the options. One test feeds it a full set of flags and then
 * none, to fix the defaults. The other goes through a table of bad command lines and looks for a
 * telling fragment in each error.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLineTest, AcceptsTheGamesFlags) {
    const auto parsed =
        ParseCommandLine({"--offscreen", "--frames", "60", "--screenshot", "x.png", "--window", "720x1280",
                          "--seed", "42", "--input", "play.json", "--font-bold=/fonts/Bold.ttf"});
    // Stops here on an error, since the option checks below would only add noise.
    ASSERT_EQ(parsed.error, "");
    const LaunchOptions& o = parsed.options;
    EXPECT_TRUE(o.offscreen);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.screenshot, "x.png");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.input, "play.json");
    // A flag written as --name=value lands in the settings under its name without the dashes.
    EXPECT_EQ(o.settings.GetString("font-bold"), "/fonts/Bold.ttf");

    const LaunchOptions defaults = ParseCommandLine({}).options;
    EXPECT_FALSE(defaults.offscreen);
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
    // An absent seed stays distinguishable from a given seed of 0.
    EXPECT_FALSE(defaults.seed.has_value());
}

TEST(CommandLineTest, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string_view> args;
        const char* mentions;
    };
    // Seed 4294967296 is 2^32, one more than 32 unsigned bits can hold.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "positive"},
        {{"--frames", "12abc"}, "12abc"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "WIDTHxHEIGHT"},
        {{"--window", "99999x960"}, "WIDTHxHEIGHT"},
        {{"--input"}, "--input needs a value"},  // the file itself is read when the game starts
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--screenshot", "x.png"}, "needs --frames"},
        {{"--fullscreen"}, "unknown flag"},
        {{"--=x"}, "unknown flag"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.args);
        // No fragment is empty, so a command line accepted by mistake, with its empty error, fails
        // here too.
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}
