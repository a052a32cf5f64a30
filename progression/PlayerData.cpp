#include "progression/PlayerData.h"

#include "progression/ProfileStore.h"

void PlayerData::ChangeBGMMuteFlag() {
    BGMMuteFlag = !BGMMuteFlag;
    ProfileStore::Save(*this);
}

void PlayerData::ChangeSFXMuteFlag() {
    SFXMuteFlag = !SFXMuteFlag;
    ProfileStore::Save(*this);
}

void PlayerData::ChangeStoryRePlayFlag() {
    StoryRePlayFlag = !StoryRePlayFlag;
    ProfileStore::Save(*this);
}
