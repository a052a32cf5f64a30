// DataManager's record server requests: the live records handed to ServerRecords.

#include "engine/core/Scheduler.h"
#include "persistence/DataManager.h"
#include "persistence/ServerRecords.h"

std::string DataManager::Save_PHPAddress() {
    // The server_records:: prefix is needed: inside this member the bare name would find the
    // member itself and recurse without end.
    return server_records::Save_PHPAddress();
}

std::string DataManager::SaveClearData_PHPAddress() {
    return server_records::SaveClearData_PHPAddress();
}

std::string DataManager::SaveFailData_PHPAddress() {
    return server_records::SaveFailData_PHPAddress();
}

std::string DataManager::Load_PHPAddress() {
    return server_records::Load_PHPAddress();
}

void DataManager::SaveServerData(engine::Scheduler& loop, engine::TaskOwner& component) {
    // Both records go into this request; the clear and fail requests below take the run alone.
    loop.Start(component, server_records::SaveServerData(playerData(), stageGameData()));
}

void DataManager::SaveClearData(engine::Scheduler& loop, engine::TaskOwner& component) {
    loop.Start(component, server_records::SaveClearData(stageGameData()));
}

void DataManager::SaveFailData(engine::Scheduler& loop, engine::TaskOwner& component) {
    loop.Start(component, server_records::SaveFailData(stageGameData()));
}

void DataManager::LoadServerData(engine::Scheduler& loop, engine::TaskOwner& component,
                                 std::function<void()> _act) {
    // Both savers have the same signature, so swapping them would still compile: the run's saver
    // stands first, the profile's second, the reverse of the two records before them.
    server_records::LoadTargets targets{playerData(), stageGameData(), &DataManager::SaveLocalGameData,
                                        &DataManager::SaveLocalPlayerData};
    // targets and _act are moved from here and must not be used afterwards; an empty _act is
    // passed on unchecked.
    loop.Start(component, server_records::LoadServerData(std::move(targets), std::move(_act)));
}
