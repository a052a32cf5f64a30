#pragma once
// Where the save files live: the folder "Data" under the base directory, one file per record
// named after its class ("PlayerData", "StageGameData"), no extension.
//
// The base directory is the engine's data directory (the "data-dir" setting, else the XDG data
// directory, engine/core/DataDirectory.h), set once at start by SettingpathForDocumentsFile. Main
// thread only, like every save.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "persistence/ZUR_FileIO.h"

class DataSaveLoad {
public:
    // The base directory; empty until SettingpathForDocumentsFile ran (or when none can be found).
    static std::filesystem::path platformpath;

    // The engine's data directory that SettingpathForDocumentsFile takes (ConfigureSaves sets it
    // from the settings; without that, the default of the platform).
    static void SetEngineDataDirectory(std::filesystem::path directory);
    static void SettingpathForDocumentsFile();

    static std::filesystem::path pathForDocumentsFile(std::string_view filename);
    // The save folder joined with `name`; creates the folder first when missing.
    static std::filesystem::path GetDataPath(std::string_view name);
    static bool CheckFile(const std::filesystem::path& path);
    static bool GetFolderExist();

    // Writes the record to its file. A failed write keeps the last good file, logs one line (and
    // stays quiet about further failures of that file until a write succeeds again); the game
    // goes on either way. Returns whether the file was written.
    template <nrbf::GraphRecord T>
    static bool SaveFile(const T& record) {
        const std::string_view name = nrbf::RecordName<T>::value;
        std::string error;
        if (platformpath.empty()) return ReportWrite(name, false, "no save folder");
        const bool written = ZUR_FileIO::Func::SaveField(GetDataPath(name), record, error);
        return ReportWrite(name, written, error);
    }

    // Reads the record's file into `record`; `record` changes only when the result is Loaded.
    template <nrbf::GraphRecord T>
    static ZUR_FileIO::Func::LoadResult LoadFile(T& record, std::string& error) {
        if (platformpath.empty()) return ZUR_FileIO::Func::LoadResult::Missing;
        return ZUR_FileIO::Func::LoadFiled(GetDataPath(nrbf::RecordName<T>::value), record, error);
    }

    // Deletes the record's file with its backup.
    template <nrbf::GraphRecord T>
    static void RemoveFile(const T& /*record*/) {
        RemoveNamed(nrbf::RecordName<T>::value);
    }
    // Deletes every file in the save folder, the last listed first.
    static void ClearData();

private:
    static bool ReportWrite(std::string_view name, bool written, const std::string& error);
    static void RemoveNamed(std::string_view name);
};
