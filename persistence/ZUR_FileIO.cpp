/*
 * Turns save records into encrypted files and back for the templates in the header, which supply
 * the encoding and decoding while the code here handles keys, files and fallbacks. One shared key
 * pair, with a cipher built from it on demand, serves both directions, so a key change affects the
 * next save and the next load alike. A load tries the file, then its backup, and moves whatever
 * cannot be read out of the way.
 */
#include "persistence/ZUR_FileIO.h"

#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "persistence/AtomicFile.h"

namespace ZUR_FileIO {

namespace {

// The build's pair, used unless the settings give another.
constexpr std::string_view kBuiltInKey = "R3elD3bt-SaveKey";
constexpr std::string_view kBuiltInIV = "R3elD3bt-Vector0";

// FromText yields nothing for text of the wrong length and the result is dereferenced unchecked,
// so both built-in strings must stay exactly 16 characters long.
struct Keys {
    SaveCipher::Block key = *SaveCipher::FromText(kBuiltInKey);
    SaveCipher::Block iv = *SaveCipher::FromText(kBuiltInIV);
    std::optional<SaveCipher> cipher;
};

Keys& CurrentKeys() {
    static Keys keys;
    return keys;
}

}  // namespace

bool Func::SetKey(std::string_view key) {
    const auto block = SaveCipher::FromText(key);
    if (!block) return false;
    CurrentKeys().key = *block;
    // The cached cipher was built from the old pair. Dropping it makes the next Cipher() call
    // build one from the new key and the current IV.
    CurrentKeys().cipher.reset();
    return true;
}

bool Func::SetIV(std::string_view iv) {
    const auto block = SaveCipher::FromText(iv);
    if (!block) return false;
    CurrentKeys().iv = *block;
    CurrentKeys().cipher.reset();
    return true;
}

void Func::UseBuiltInKey() {
    SetKey(kBuiltInKey);
    SetIV(kBuiltInIV);
}

// The reference points into the shared state, and SetKey or SetIV destroys the cipher behind it,
// so fetch it anew for each use.
const SaveCipher& Func::Cipher() {
    Keys& keys = CurrentKeys();
    if (!keys.cipher) keys.cipher.emplace(keys.key, keys.iv);
    return *keys.cipher;
}

bool Func::WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                      std::string& error) {
    // Encode hands over whatever the cipher returned, and empty output counts as its failure.
    // Returning here leaves the existing save untouched.
    if (bytes.empty()) {
        error = "the cipher failed";
        return false;
    }
    return AtomicFile::Write(path, bytes, true, error);
}

// When the backup loads, error still holds the reason the main file failed. When both fail, the
// backup's own reason goes only to the log.
Func::LoadResult Func::ReadBytes(const std::filesystem::path& path, const Decoder& decode,
                                 std::string& error) {
    // With an error code the existence checks do not throw, and a check that fails counts as no
    // file.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return LoadResult::Missing;
    // The file's bytes when they decode into the record.
    const auto tryFile = [&decode](const std::filesystem::path& file,
                                   std::string& why) -> std::optional<std::vector<uint8_t>> {
        auto bytes = AtomicFile::Read(file, kMaxFileBytes, why);
        if (bytes && decode(*bytes, why)) return bytes;
        return std::nullopt;
    };
    if (tryFile(path, error)) return LoadResult::Loaded;

    // Moving the damaged file first frees its name, so putting the backup back does not overwrite
    // it.
    const std::filesystem::path aside = AtomicFile::MoveAside(path);
    engine::LogWarning("Save file " + path.filename().string() + " cannot be read (" + error + "); " +
                       (aside.empty() ? "it stays in place" : "kept as " + aside.filename().string()));
    const std::filesystem::path backup = AtomicFile::BackupOf(path);
    if (!std::filesystem::exists(backup, ignored)) return LoadResult::Unreadable;
    std::string backupError;
    if (const auto bytes = tryFile(backup, backupError)) {
        // Put the good copy back as the file, so the next start finds it even without a save.
        std::string restoreError;
        // The record is already decoded at this point, so a failed restore is logged and the load
        // still succeeds.
        if (!AtomicFile::Write(path, *bytes, false, restoreError)) {
            engine::LogWarning("Cannot put the backup back as " + path.filename().string() + ": " +
                               restoreError);
        }
        engine::LogWarning("Loaded the backup of " + path.filename().string());
        return LoadResult::Loaded;
    }
    const std::filesystem::path backupAside = AtomicFile::MoveAside(backup);
    engine::LogWarning("Its backup cannot be read either (" + backupError + ")" +
                       (backupAside.empty() ? "" : "; kept as " + backupAside.filename().string()));
    return LoadResult::Unreadable;
}

}  // namespace ZUR_FileIO
