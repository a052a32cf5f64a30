/*
 * Chooses the data folder once, at construction, and touches the disk only when Ensure is called.
 * The setting is tried first, then XDG_DATA_HOME, then HOME, and the first usable one wins. If
 * none is usable, path_ stays empty and Ensure returns false.
 */
#include "engine/core/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {

DataDirectory::Environment DataDirectory::ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null character, which getenv requires, hence the
        // temporary string.
        const char* const value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

DataDirectory::DataDirectory(const Settings& settings, Environment environment) {
    const std::string configured = settings.GetString(kSettingKey);
    if (!configured.empty()) {
        // Taken as written: unlike the two environment paths, a configured one may be relative and
        // gets no kFolderName appended.
        path_ = configured;
        return;
    }
    // The XDG rules: an empty or relative XDG_DATA_HOME is ignored.
    const std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
    if (dataHome && !dataHome->empty() && std::filesystem::path(*dataHome).is_absolute()) {
        path_ = std::filesystem::path(*dataHome) / kFolderName;
        return;
    }
    const std::optional<std::string> home = environment("HOME");
    if (home && !home->empty() && std::filesystem::path(*home).is_absolute()) {
        path_ = std::filesystem::path(*home) / ".local" / "share" / kFolderName;
    }
}

bool DataDirectory::Ensure() const {
    if (path_.empty()) {
        LogError("No data directory: neither the data-dir setting, XDG_DATA_HOME nor HOME is usable");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    // A folder that already exists is no error, so Ensure can be called repeatedly.
    if (error || !std::filesystem::is_directory(path_, error)) {
        LogError("Cannot create the data directory " + path_.string() + ": " +
                 (error ? error.message() : std::string("a file of that name is in the way")));
        return false;
    }
    return true;
}

}  // namespace engine
