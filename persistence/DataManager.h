#pragma once
// What is saved and from where: the process-wide profile and run (StageGameManager's playerData
// and stageGameData) written to and read from their local files. The record server's requests
// belong here too.
//
// A load that fails for any reason (no file, a damaged file, another key) returns false and
// leaves the live record exactly as it was. Main thread only.

class DataManager {
public:
    static void SaveLocalPlayerData();
    static bool LoadLocalPlayerData();
    static void SaveLocalGameData();
    static bool LoadLocalGameData();

    // Routes the profile's own saves (the option toggles, ProfileStore) to the local file.
    static void InstallLocalSaves();
};
