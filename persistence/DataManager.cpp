#include "persistence/DataManager.h"

#include "persistence/DataSaveLoad.h"
#include "progression/ProfileStore.h"
#include "run/StageGameManager.h"

namespace {

template <typename T>
bool LoadLocal(T& live) {
    std::string error;
    return DataSaveLoad::LoadFile(live, error) == ZUR_FileIO::Func::LoadResult::Loaded;
}

}  // namespace

void DataManager::SaveLocalPlayerData() {
    DataSaveLoad::SaveFile(StageGameManager::AccessPlayerData());
}

bool DataManager::LoadLocalPlayerData() {
    return LoadLocal(StageGameManager::AccessPlayerData());
}

void DataManager::SaveLocalGameData() {
    DataSaveLoad::SaveFile(StageGameManager::AccessGameData());
}

bool DataManager::LoadLocalGameData() {
    return LoadLocal(StageGameManager::AccessGameData());
}

void DataManager::InstallLocalSaves() {
    ProfileStore::SetWriter([](const PlayerData& profile) { DataSaveLoad::SaveFile(profile); });
}
