#pragma once
// The game's own settings file on this device ("settings.cfg" in the data directory): what the
// player chose that is not part of the profile record, whose members are fixed by the save
// format. Today that is the play speed. The command line lays over the file for one start
// (`--speed=2`) and is never written back; a choice made in the options is saved at once.

#include "engine/core/Settings.h"

#include <array>
#include <filesystem>

class GameSettings {
public:
    static constexpr const char* kFileName = "settings.cfg";
    static constexpr const char* kSpeedKey = "speed";
    // How much faster than written the run screen's clock may go.
    static constexpr std::array<int, 3> kSpeeds{1, 2, 4};

    // The process-wide settings: those installed by the game, otherwise defaults kept in memory.
    static GameSettings& Instance();
    // Reads `file` (missing is fine: the defaults), lays `commandLine` over it and becomes the
    // instance. An empty path keeps everything in memory (tools, tests).
    static GameSettings& Install(std::filesystem::path file, const engine::Settings& commandLine = {});

    GameSettings() = default;
    GameSettings(std::filesystem::path file, const engine::Settings& commandLine);

    // 1, 2 or 4; any other value (a hand-edited file, --speed=3) reads as 1.
    int Speed() const;
    // Saves the file too; values other than 1, 2 and 4 are ignored.
    void SetSpeed(int speed);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    engine::Settings saved_;      // what the file holds
    engine::Settings overrides_;  // this start's command line
};
