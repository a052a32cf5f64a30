/*
 * Converts between the game's save files and JSON, in either direction. RunSave reads the options,
 * sets the process-wide cipher key and IV, and hands each record to ReadRecord or WriteRecord.
 * Both work on the Data folder below the given directory and use the game's own decoding and
 * storing functions. Once the key is set, every way out puts the built-in one back.
 */
#include "tools/SaveCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/AtomicFile.h"
#include "persistence/ZUR_FileIO.h"
#include "progression/PlayerDataJson.h"
#include "run/StageGameDataJson.h"
#include "tools/LabOptions.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHelp =
    "usage: reeldebt-lab save read DIR [--save-key=K --save-iv=V]\n"
    "       reeldebt-lab save write DIR [--run FILE.json] [--profile FILE.json] [--save-key=K --save-iv=V]\n"
    "The game's save files in DIR/Data/ (DIR is what the game's --data-dir names; by default\n"
    "~/.local/share/reeldebt).\n\n"
    "read   prints {\"PlayerData\": ..., \"StageGameData\": ...}, each record in its JSON form, or\n"
    "       null when its file is missing. A file that exists but cannot be read prints null,\n"
    "       names the reason on stderr and makes the command exit 1. Files are only read.\n"
    "write  writes the given records through the game's own store (a backup of the old file is\n"
    "       kept). Members are matched ignoring case; absent members keep a new record's values.\n\n"
    "  --save-key=K, --save-iv=V  the cipher's key and IV (16 characters each) when the game was\n"
    "                             given others than its built-in ones\n";

// Returns the parsed file, or nullopt once the reason has been written to err, so callers need not
// report again.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "reeldebt-lab save: cannot read " << path << "\n";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& error) {
        err << "reeldebt-lab save: " << path << ": malformed JSON: " << error.what() << "\n";
        return std::nullopt;
    }
}

// One record's file as JSON: null when it is missing or (with a reason) unreadable.
template <typename Record>
nlohmann::json ReadRecord(const fs::path& folder, std::string_view name, bool& ok, std::ostream& err) {
    // A missing file gives null and leaves ok alone, because having no save is a normal state. An
    // existing file that cannot be read or decoded also gives null but clears ok. Nothing here
    // sets ok to true, so one flag can gather the outcome of several records.
    const fs::path path = folder / name;
    std::error_code ignored;
    if (!fs::exists(path, ignored)) return nullptr;
    std::string error;
    Record record;
    // The size limit is applied while reading. Decode runs only if bytes came back, so error holds
    // the reason of whichever step failed.
    const auto bytes = AtomicFile::Read(path, ZUR_FileIO::Func::kMaxFileBytes, error);
    if (!bytes || !ZUR_FileIO::Func::Decode(*bytes, record, error)) {
        err << "reeldebt-lab save: " << path.string() << " cannot be read: " << error << "\n";
        ok = false;
        return nullptr;
    }
    return ToJson(record);
}

template <typename Record>
bool WriteRecord(const fs::path& folder, std::string_view name, const std::string& jsonPath,
                 std::ostream& err) {
    const std::optional<nlohmann::json> json = ReadJsonFile(jsonPath, err);
    if (!json) return false;
    // Starts as a fresh record, so members absent from the JSON keep their initial values. The
    // save file is touched only once the whole JSON has been accepted; a bad input file leaves the
    // old save as it is.
    Record record;
    std::string error;
    if (!FromJson(*json, record, error)) {
        err << "reeldebt-lab save: " << jsonPath << ": " << error << "\n";
        return false;
    }
    if (!ZUR_FileIO::Func::SaveField(folder / name, record, error)) {
        err << "reeldebt-lab save: cannot write " << (folder / name).string() << ": " << error << "\n";
        return false;
    }
    return true;
}

int RunSave(LabArgs args, std::ostream& out, std::ostream& err) {
    LabOptions options(args);
    if (options.AnswersHelp(kHelp, out)) return lab_exit::Ok;
    const std::optional<std::string> key = options.Value("--save-key");
    const std::optional<std::string> iv = options.Value("--save-iv");
    const std::optional<std::string> runFile = options.Value("--run");
    const std::optional<std::string> profileFile = options.Value("--profile");
    // For "write DIR --run a.json" this gives the two words write and DIR, because a.json was
    // already claimed as the value of --run.
    const std::vector<std::string> words = options.Positionals();
    if (!options.ReportLeftovers("save", err)) return lab_exit::Usage;
    if (words.size() != 2 || (words[0] != "read" && words[0] != "write")) {
        err << "reeldebt-lab save: expected \"read DIR\" or \"write DIR\" (see --help)\n";
        return lab_exit::Usage;
    }
    // The key and IV are shared by the whole process, so each run of the command starts from the
    // built-in pair, whatever was set earlier.
    ZUR_FileIO::Func::UseBuiltInKey();
    // The values are secrets: a wrong one is named by its option only.
    if ((key && !ZUR_FileIO::Func::SetKey(*key)) || (iv && !ZUR_FileIO::Func::SetIV(*iv))) {
        // The key may already have been accepted when the IV is refused, so both are reset before
        // leaving.
        ZUR_FileIO::Func::UseBuiltInKey();
        err << "reeldebt-lab save: --save-key and --save-iv must be 16 characters each\n";
        return lab_exit::Usage;
    }
    const fs::path folder = fs::path(words[1]) / "Data";
    // From here on the branches set result and do not return, so that the reset of the key at the
    // end is always reached.
    int result = lab_exit::Ok;
    if (words[0] == "read") {
        if (runFile || profileFile) {
            err << "reeldebt-lab save: --run and --profile belong to \"write\"\n";
            result = lab_exit::Usage;
        } else {
            bool ok = true;
            // The braces build an object from two name and value pairs. They are evaluated from
            // left to right, so messages about the profile come before those about the run.
            const nlohmann::json both{
                {"PlayerData", ReadRecord<PlayerData>(folder, "PlayerData", ok, err)},
                {"StageGameData", ReadRecord<StageGameData>(folder, "StageGameData", ok, err)}};
            out << both.dump(2) << "\n";
            result = ok ? lab_exit::Ok : lab_exit::Problems;
        }
    } else if (!runFile && !profileFile) {
        err << "reeldebt-lab save write: give --run FILE.json, --profile FILE.json or both\n";
        result = lab_exit::Usage;
    } else {
        std::error_code error;
        // The error code is not looked at here; the writes below decide the exit code.
        fs::create_directories(folder, error);
        // The run first, then the profile, as the game writes them together.
        bool ok = !runFile || WriteRecord<StageGameData>(folder, "StageGameData", *runFile, err);
        // The profile is written only if the run was written or not asked for. A run that was
        // already stored stays stored when the profile then fails.
        ok = ok && (!profileFile || WriteRecord<PlayerData>(folder, "PlayerData", *profileFile, err));
        result = ok ? lab_exit::Ok : lab_exit::Problems;
    }
    ZUR_FileIO::Func::UseBuiltInKey();
    return result;
}

}  // namespace

// Publishes RunSave with its name, summary and help text; everything else here is local to the
// file.
LabCommand SaveCommand() {
    return {"save", "read or write the game's save files as JSON", kHelp, RunSave};
}
