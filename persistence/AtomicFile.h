#pragma once
// Writing a file so that a crash or power cut at any moment leaves either the old content or the
// new one, never a mix or a stub: the bytes go to a temporary file in the same folder, which is
// flushed to the disk and then renamed over the old file; the folder is flushed last so that the
// rename itself survives. The previous file is kept as a backup beside it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class AtomicFile {
public:
    // Where the previous content of `path` is kept ("PlayerData.bak").
    static std::filesystem::path BackupOf(const std::filesystem::path& path);
    // The temporary file a write goes through ("PlayerData.tmp").
    static std::filesystem::path TemporaryOf(const std::filesystem::path& path);

    // Replaces the file's content with `bytes`; with `keepBackup` the old content (when there is
    // one) becomes the backup first. On failure the old file and backup are untouched and error
    // says what went wrong.
    static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, bool keepBackup,
                      std::string& error);

    // The whole file when it is at most `maxBytes` long; nothing (and why) otherwise.
    static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path, size_t maxBytes,
                                                    std::string& error);

    // Renames an unreadable file out of the way ("PlayerData.unreadable-20261224-235959"), so that
    // the next save does not overwrite what may still be rescued. The new path, or empty.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
};
