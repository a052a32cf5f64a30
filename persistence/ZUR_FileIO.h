#pragma once
// How a record becomes a save file and back: its object graph (persistence/SaveRecords.h),
// encrypted with AES-128-CBC under the save key and IV, written atomically with the previous file
// kept as a backup. Reading stops at the graph's end record, so padding and anything behind it
// are never looked at.
//
// The key and IV are the settings "save-key" and "save-iv" (16 characters each, a built-in pair
// otherwise). They are never logged, shown or sent anywhere; files written under one pair cannot
// be read under another.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveCipher.h"
#include "persistence/SaveRecords.h"

namespace ZUR_FileIO {

class Func {
public:
    // No save of ours comes near this; a larger file is refused before it is read.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // False (and nothing changes) when the text is not exactly 16 bytes.
    static bool SetKey(std::string_view key);
    static bool SetIV(std::string_view iv);
    // Back to the built-in pair.
    static void UseBuiltInKey();

    // The encrypted file content of a record, and back. Decode leaves cls as it was on failure.
    template <nrbf::GraphRecord T>
    static std::vector<uint8_t> Encode(const T& cls) {
        return Cipher().Encrypt(nrbf::Serialize(cls));
    }
    template <nrbf::GraphRecord T>
    static bool Decode(std::span<const uint8_t> bytes, T& cls, std::string& error) {
        const auto plain = Cipher().Decrypt(bytes);
        if (!plain) {
            error = "not an encrypted save (its length is no whole number of blocks)";
            return false;
        }
        return nrbf::Deserialize(*plain, cls, error);
    }

    // Writes the record to `path` through a temporary file; the old file becomes the backup.
    // False, with the reason, when the write failed: the old file is then still in place.
    template <nrbf::GraphRecord T>
    static bool SaveField(const std::filesystem::path& path, const T& cls, std::string& error) {
        return WriteBytes(path, Encode(cls), error);
    }

    enum class LoadResult {
        Loaded,      // cls holds the file's record (or, when the file was damaged, its backup's)
        Missing,     // no file: cls untouched
        Unreadable,  // neither the file nor its backup could be read: cls untouched
    };

    // Reads `Path` into cls. A file that cannot be read is moved aside (never overwritten by the
    // next save) and its backup is tried; a backup that loads is also put back as the file.
    template <nrbf::GraphRecord T>
    static LoadResult LoadFiled(const std::filesystem::path& Path, T& cls, std::string& error) {
        return ReadBytes(
            Path,
            [&cls](std::span<const uint8_t> bytes, std::string& why) { return Decode(bytes, cls, why); },
            error);
    }

private:
    using Decoder = std::function<bool(std::span<const uint8_t> bytes, std::string& error)>;

    static const SaveCipher& Cipher();
    static bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                           std::string& error);
    static LoadResult ReadBytes(const std::filesystem::path& path, const Decoder& decode, std::string& error);
};

}  // namespace ZUR_FileIO
