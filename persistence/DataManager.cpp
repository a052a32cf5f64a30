/*
 * Passes the live profile and run to DataSaveLoad, which picks each one's file by the record's
 * type.
 */
#include "persistence/DataManager.h"

#include "persistence/DataSaveLoad.h"
#include "progression/ProfileStore.h"

namespace {

template <typename T>
bool LoadLocal(T& live) {
    std::string error;
    // A missing file and a damaged one both end as false; the reason in error goes no further.
    return DataSaveLoad::LoadFile(live, error) == ZUR_FileIO::Func::LoadResult::Loaded;
}

}  // namespace

void DataManager::SaveLocalPlayerData() {
    DataSaveLoad::SaveFile(playerData());
}

bool DataManager::LoadLocalPlayerData() {
    return LoadLocal(playerData());
}

void DataManager::SaveLocalGameData() {
    DataSaveLoad::SaveFile(stageGameData());
}

bool DataManager::LoadLocalGameData() {
    return LoadLocal(stageGameData());
}

void DataManager::InstallLocalSaves() {
    // Saves whichever profile it is handed, not playerData() by itself.
    ProfileStore::SetWriter([](const PlayerData& profile) { DataSaveLoad::SaveFile(profile); });
}
