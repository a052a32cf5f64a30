/*
 * Guards the start-up work with a process-wide flag and routes the start button by the state of
 * the loaded run.
 */
#include "presentation/IntroManager.h"

#include "presentation/LoadGamePopup.h"
#include "presentation/SelectJobPopup.h"

#include "controller/StageGameManager.h"
#include "online/AdsManager.h"
#include "online/AnalysticManager.h"
#include "persistence/DataManager.h"
#include "persistence/DataSaveLoad.h"
#include "run/StageGameData.h"

bool IntroManager::Initial = false;
bool IntroManager::LoadPlayerDataFlag = false;

void IntroManager::FirstStart() {
    if (Initial) return;
    AnalysticManager::AnalysticStr("Start_Game");
    // The save folder has to be set before the two loads that follow.
    DataSaveLoad::SettingpathForDocumentsFile();
    LoadPlayerDataFlag = DataManager::LoadLocalPlayerData();
    DataManager::LoadLocalGameData();
    if (AdsManager* ads = AdsManager::Instance()) ads->Initial();
    // Set last, so an exception above leaves the start-up to be tried again.
    Initial = true;
}

void IntroManager::ClickGameStart() {
    if (StageGameManager::AccessGameData().LoadGameFlag()) {
        if (LoadPopup) LoadPopup->Open();
    } else if (GameModePopup) {
        GameModePopup->Open();
    }
}
