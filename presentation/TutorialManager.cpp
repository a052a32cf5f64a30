/*
 * Steps through the pages by handing each one FinishTutorial as its end action, so the pages
 * themselves drive the sequence.
 */
#include "presentation/TutorialManager.h"

#include "online/AnalysticManager.h"
#include "progression/PlayerData.h"
#include "progression/ProfileStore.h"

void TutorialManager::Start() {
    index = 0;
    AnalysticManager::AnalysticStr("Tutorial_Start");
    // Every page is reset and wired before the first one shows.
    for (TutorialBase* page : TutorialList) page->Initial([this] { FinishTutorial(); });
    ShowOnly(0);
}

void TutorialManager::ShowOnly(int page) {
    for (size_t i = 0; i < TutorialList.size(); ++i)
        if (int(i) != page) TutorialList[i]->Off();
    if (page < int(TutorialList.size())) TutorialList[size_t(page)]->On();
}

void TutorialManager::FinishTutorial() {
    ++index;
    if (index < int(TutorialList.size())) {
        ShowOnly(index);
        return;
    }
    AnalysticManager::AnalysticStr("Tutorial_End");
    // Set before Save, so the stored profile carries the flag.
    profile_.TutorialFlag = true;
    ProfileStore::Save(profile_);
    if (openIntro_) openIntro_();
}
