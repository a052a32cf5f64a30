#pragma once
// What is saved and from where: the process-wide profile and run (StageGameManager's playerData
// and stageGameData) written to and read from their local files. The record server's requests
// belong here too.
//
// A load that fails for any reason (no file, a damaged file, another key) returns false and
// leaves the live record exactly as it was. Main thread only.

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
};
