// The game's own settings file: the play speed, the command line over it, and what is saved.

#include "presentation/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(GameSettingsTest, TheSpeedComesFromTheFileUnderTheCommandLineAndOnlyTheChoiceIsSaved) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "speed" / "settings.cfg";
    std::filesystem::remove_all(file.parent_path());
    EXPECT_EQ(GameSettings(file, {}).Speed(), 1) << "no file: the written pace";

    const struct {
        const char* commandLine;
        int speed;
    } starts[] = {{"2", 2}, {"4", 4}, {"3", 1}, {"fast", 1}};
    for (const auto& start : starts) {
        engine::Settings commandLine;
        commandLine.Set("speed", start.commandLine);
        EXPECT_EQ(GameSettings(file, commandLine).Speed(), start.speed) << "--speed=" << start.commandLine;
    }

    engine::Settings four;
    four.Set("speed", "4");
    GameSettings started(file, four);
    started.SetSpeed(2);  // the player's choice outranks the command line and is written
    EXPECT_EQ(started.Speed(), 2);
    EXPECT_EQ(GameSettings(file, {}).Speed(), 2);
    started.SetSpeed(3);  // not a speed: ignored
    EXPECT_EQ(GameSettings(file, {}).Speed(), 2);
    EXPECT_EQ(GameSettings(file, four).Speed(), 4) << "a later start's command line wins again";
}
