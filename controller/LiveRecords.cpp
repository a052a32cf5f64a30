// The save store's view of the live records: the run controller's process-wide ones.

#include "controller/StageGameManager.h"
#include "persistence/DataManager.h"

PlayerData& DataManager::playerData() {
    return StageGameManager::AccessPlayerData();
}

StageGameData& DataManager::stageGameData() {
    return StageGameManager::AccessGameData();
}
