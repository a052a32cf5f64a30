/*
 * Builds the record server's requests and takes in its load answer. Each request function gathers
 * the user ID and the records as JSON text into form fields, then returns the network task with a
 * callback for the answer. Only loading writes to the live records: its callback passes the answer
 * to HandleLoadAnswer, which replaces both records or neither.
 */
#include "persistence/ServerRecords.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "online/LoginManager.h"
#include "online/NetworkWWW.h"
#include "progression/PlayerDataJson.h"
#include "run/StageGameDataJson.h"

namespace server_records {

std::string Save_PHPAddress() {
    return NetworkWWW::Address("SavePlayerData.php");
}

std::string SaveClearData_PHPAddress() {
    return NetworkWWW::Address("SaveClearData.php");
}

std::string SaveFailData_PHPAddress() {
    return NetworkWWW::Address("SaveFailData.php");
}

std::string Load_PHPAddress() {
    return NetworkWWW::Address("LoadPlayerData.php");
}

std::string GameVersion() {
    return REELDEBT_VERSION;
}

engine::Task SaveServerData(const PlayerData& profile, const StageGameData& run) {
    NetworkWWW::Fields fields = {
        {"ID", LoginManager::GetUserID()},
        {"PlayerData", ToJson(profile).dump()},
        {"StageData", ToJson(run).dump()},
    };
    return NetworkWWW::GetWWWData(Save_PHPAddress(), std::move(fields), {});
}

engine::Task SaveClearData(const StageGameData& run) {
    NetworkWWW::Fields fields = {
        {"ID", LoginManager::GetUserID()},
        {"StageData", ToJson(run).dump()},
        {"GameVersion", GameVersion()},
    };
    return NetworkWWW::GetWWWData(SaveClearData_PHPAddress(), std::move(fields),
                                  [](const std::string& answer) { engine::LogDebug("OutPut : " + answer); });
}

engine::Task SaveFailData(const StageGameData& run) {
    NetworkWWW::Fields fields = {
        {"ID", LoginManager::GetUserID()},
        {"StageData", ToJson(run).dump()},
        {"GameVersion", GameVersion()},
    };
    return NetworkWWW::GetWWWData(SaveFailData_PHPAddress(), std::move(fields), {});
}

engine::Task LoadServerData(LoadTargets targets, std::function<void()> _act) {
    NetworkWWW::Fields fields = {{"ID", LoginManager::GetUserID()}};
    // The callback owns its copy of targets, but the profile and run inside are references, so
    // both records must outlive the task. The result of HandleLoadAnswer is dropped here; _act
    // runs after it and so finds any new records already in place, but is not told whether they
    // changed.
    return NetworkWWW::GetWWWData(Load_PHPAddress(), std::move(fields),
                                  [targets = std::move(targets), _act = std::move(_act)](const std::string& answer) {
                                      HandleLoadAnswer(answer, targets);
                                      if (_act) _act();
                                  });
}

bool HandleLoadAnswer(const std::string& answer, const LoadTargets& targets) {
    const std::vector<std::string> lines = NetworkWWW::DataChangeArray(answer);
    if (lines.size() < 3) return false;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, and
    // the is_object test below turns that away together with null.
    const nlohmann::json profileJson = nlohmann::json::parse(lines[1], nullptr, false);
    const nlohmann::json runJson = nlohmann::json::parse(lines[2], nullptr, false);
    // No records stored for the account, or lines that are not records at all: keep what we have.
    if (!profileJson.is_object() || !runJson.is_object()) return false;
    // Both are read into locals first, so a good profile followed by a bad run leaves the live
    // pair untouched.
    PlayerData profile;
    StageGameData run;
    std::string error;
    if (!FromJson(profileJson, profile, error) || !FromJson(runJson, run, error)) {
        engine::LogWarning("the record server's records do not read: " + error);
        return false;
    }
    targets.profile = std::move(profile);
    targets.run = std::move(run);
    // Both live records are replaced before either save runs, so neither callback can see a new
    // profile beside an old run. An empty callback is skipped.
    if (targets.saveRunLocally) targets.saveRunLocally();
    if (targets.saveProfileLocally) targets.saveProfileLocally();
    return true;
}

}  // namespace server_records
