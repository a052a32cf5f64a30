/*
 * Holds one process-wide settings object with two layers, the saved file and the command line's
 * overrides, and merges them at each read. Writing touches the saved layer alone, so an override
 * cannot leak into the file.
 */
#include "presentation/GameSettings.h"

#include <algorithm>
#include <memory>

namespace {

// Built with defaults on first use, so reading works before Install; Install replaces the object,
// ending references taken earlier.
std::unique_ptr<GameSettings>& Installed() {
    static std::unique_ptr<GameSettings> settings = std::make_unique<GameSettings>();
    return settings;
}

bool IsSpeed(std::int64_t speed) {
    return std::find(GameSettings::kSpeeds.begin(), GameSettings::kSpeeds.end(), speed) !=
           GameSettings::kSpeeds.end();
}

}  // namespace

GameSettings& GameSettings::Instance() {
    return *Installed();
}

GameSettings& GameSettings::Install(std::filesystem::path file, const engine::Settings& commandLine) {
    Installed() = std::make_unique<GameSettings>(std::move(file), commandLine);
    return *Installed();
}

GameSettings::GameSettings(std::filesystem::path file, const engine::Settings& commandLine)
    : file_(std::move(file)) {
    if (!file_.empty()) saved_.LoadFile(file_);
    if (const auto speed = commandLine.Find(kSpeedKey)) overrides_.Set(kSpeedKey, *speed);
}

int GameSettings::Speed() const {
    // Merged into a copy. With 2 in the file, --speed=4 gives 4, while --speed=3 also wins the
    // merge and then reads as 1.
    engine::Settings effective = saved_;
    effective.Merge(overrides_);
    const std::int64_t speed = effective.GetInt(kSpeedKey, 1);
    return IsSpeed(speed) ? int(speed) : 1;
}

void GameSettings::SetSpeed(int speed) {
    if (!IsSpeed(speed)) return;
    // The player's choice now outranks what this start was given on the command line.
    overrides_.Remove(kSpeedKey);
    saved_.Set(kSpeedKey, std::to_string(speed));
    if (!file_.empty()) saved_.SaveFile(file_);
}
