#pragma once
// Where the game keeps what must survive a restart (saves, the log file). On the desktop it
// follows the XDG base directories: $XDG_DATA_HOME/reeldebt, else ~/.local/share/reeldebt.
// The setting "data-dir" replaces it (tests and portable installs point it elsewhere).

#include "engine/core/Settings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataDirectory {
public:
    static constexpr std::string_view kSettingKey = "data-dir";
    static constexpr std::string_view kFolderName = "reeldebt";

    // Reads an environment variable; replaced in tests.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    static Environment ProcessEnvironment();

    explicit DataDirectory(const Settings& settings, Environment environment = ProcessEnvironment());

    // The directory, whether or not it exists yet; empty when no location can be worked out
    // (no usable HOME and no setting).
    const std::filesystem::path& Path() const { return path_; }
    // Creates the directory (and its parents) when missing; false, with the reason logged, when
    // there is no path or it cannot be created.
    bool Ensure() const;

private:
    std::filesystem::path path_;
};

}  // namespace engine
