#pragma once
// What is saved and from where: the process-wide profile and run (StageGameManager's playerData
// and stageGameData) written to and read from their local files. The record server's requests
// belong here too.
//
// A load that fails for any reason (no file, a damaged file, another key) returns false and
// leaves the live record exactly as it was. Main thread only.

#include <functional>
#include <string>

namespace engine {
class Scheduler;
class TaskOwner;
}  // namespace engine

class PlayerData;
class StageGameData;

class DataManager {
public:
    // The live records: StageGameManager's playerData and stageGameData. Declared here for the
    // store and defined beside the run controller (controller/LiveRecords.cpp), which owns them
    // and sits above this folder.
    static PlayerData& playerData();
    static StageGameData& stageGameData();

    static void SaveLocalPlayerData();
    static bool LoadLocalPlayerData();
    static void SaveLocalGameData();
    static bool LoadLocalGameData();

    // Routes the profile's own saves (the option toggles, ProfileStore) to the local file.
    static void InstallLocalSaves();

    // ---- The record server (persistence/DataManagerServer.cpp, requests in ServerRecords) ----
    // Each request runs on the frame loop of `component` (its scheduler and task owner) and is
    // dropped with it. The live records are converted to JSON as the request is made.
    static std::string Save_PHPAddress();
    static std::string SaveClearData_PHPAddress();
    static std::string SaveFailData_PHPAddress();
    static std::string Load_PHPAddress();
    static void SaveServerData(engine::Scheduler& loop, engine::TaskOwner& component);
    static void SaveClearData(engine::Scheduler& loop, engine::TaskOwner& component);
    static void SaveFailData(engine::Scheduler& loop, engine::TaskOwner& component);
    // Replaces and saves both live records when the server has them; `_act` (may be empty) runs
    // afterwards in every case.
    static void LoadServerData(engine::Scheduler& loop, engine::TaskOwner& component,
                               std::function<void()> _act);
};
