#pragma once
// The record server's four requests and the handling of the load answer. DataManager's server
// operations are these, on the live records; they are kept apart from the local save store so
// each half reads on its own.
//
// Each request converts its records to JSON when it is made (later changes do not reach it) and
// returns the task that sends it; the caller starts the task on its component, so the answer is
// dropped when the component goes first.

#include <functional>
#include <string>

#include "engine/core/Task.h"

class PlayerData;
class StageGameData;

namespace server_records {

// The full addresses: the "server-url" base address and the request's path.
std::string Save_PHPAddress();
std::string SaveClearData_PHPAddress();
std::string SaveFailData_PHPAddress();
std::string Load_PHPAddress();

// The game's version text, sent with finished runs.
std::string GameVersion();

// "ID", "PlayerData", "StageData"; the answer is ignored.
engine::Task SaveServerData(const PlayerData& profile, const StageGameData& run);
// "ID", "StageData", "GameVersion"; the answer goes to the debug log as "OutPut : " + answer.
engine::Task SaveClearData(const StageGameData& run);
// The same fields; the answer is ignored.
engine::Task SaveFailData(const StageGameData& run);

// What a load answer leads to: both records replaced and saved locally (run first, profile
// second), or nothing.
struct LoadTargets {
    PlayerData& profile;
    StageGameData& run;
    std::function<void()> saveRunLocally;
    std::function<void()> saveProfileLocally;
};

// "ID"; the answer is handled (HandleLoadAnswer) and then `_act` runs, in every case.
engine::Task LoadServerData(LoadTargets targets, std::function<void()> _act);

// Lines 2 and 3 of the answer as the profile and the run. Only when both read as their record do
// they replace the live ones and get saved; an answer with fewer lines, a JSON null, an error
// text or a line that is not the record changes nothing. True when the records were replaced.
bool HandleLoadAnswer(const std::string& answer, const LoadTargets& targets);

}  // namespace server_records
