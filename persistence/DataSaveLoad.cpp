/*
 * Finds the save folder, builds the paths in it, reports failed writes and deletes files. A
 * directory given to SetEngineDataDirectory counts only once SettingpathForDocumentsFile copies it
 * into platformpath, so the setter has to run first. While platformpath is empty, saving, loading
 * and deleting leave the disk alone.
 */
#include "persistence/DataSaveLoad.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/DataDirectory.h"
#include "engine/core/Settings.h"
#include "persistence/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderName = "Data";

// Unset and empty differ: unset makes SettingpathForDocumentsFile take the default directory,
// while an empty path that was set is kept and leaves the game unsaved.
std::optional<fs::path>& EngineDataDirectory() {
    static std::optional<fs::path> directory;
    return directory;
}

// The records whose last write failed: one line when a file starts failing, not one per save.
std::set<std::string, std::less<>>& FailingFiles() {
    static std::set<std::string, std::less<>> failing;
    return failing;
}

}  // namespace

fs::path DataSaveLoad::platformpath;

void DataSaveLoad::SetEngineDataDirectory(fs::path directory) {
    EngineDataDirectory() = std::move(directory);
}

void DataSaveLoad::SettingpathForDocumentsFile() {
    if (!EngineDataDirectory()) EngineDataDirectory() = engine::DataDirectory(engine::Settings()).Path();
    platformpath = *EngineDataDirectory();
    if (platformpath.empty()) engine::LogError("No folder for the save files: the game is not saved");
}

fs::path DataSaveLoad::pathForDocumentsFile(std::string_view filename) {
    return platformpath / filename;
}

fs::path DataSaveLoad::GetDataPath(std::string_view name) {
    // With an empty platformpath this would be a relative "Data" under the working directory, so
    // SaveFile, LoadFile and RemoveNamed test for that before calling.
    const fs::path folder = pathForDocumentsFile(kFolderName);
    std::error_code error;
    fs::create_directories(folder, error);
    return folder / name;
}

bool DataSaveLoad::CheckFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool DataSaveLoad::GetFolderExist() {
    std::error_code error;
    return !platformpath.empty() && fs::is_directory(pathForDocumentsFile(kFolderName), error);
}

bool DataSaveLoad::ReportWrite(std::string_view name, bool written, const std::string& error) {
    auto& failing = FailingFiles();
    if (written) {
        failing.erase(std::string(name));
    } else if (failing.insert(std::string(name)).second) {
        engine::LogError("Cannot save " + std::string(name) + " (" + error +
                         "); the last saved file is kept");
    }
    return written;
}

void DataSaveLoad::RemoveNamed(std::string_view name) {
    if (platformpath.empty()) return;
    const fs::path path = GetDataPath(name);
    std::error_code error;
    // Removing a file that does not exist is no error, and a failure on one does not stop the
    // next.
    fs::remove(path, error);
    fs::remove(AtomicFile::BackupOf(path), error);
    fs::remove(AtomicFile::TemporaryOf(path), error);
}

void DataSaveLoad::ClearData() {
    if (!GetFolderExist()) return;
    // The paths are gathered first because deleting entries during a directory walk makes it
    // unspecified what the iterator still shows.
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(pathForDocumentsFile(kFolderName), error)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // From the back, "PlayerData.bak" goes before "PlayerData"; a subfolder that is not empty
    // stays, as remove does not recurse.
    for (auto it = files.rbegin(); it != files.rend(); ++it) fs::remove(*it, error);
}
