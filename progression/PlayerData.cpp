#include "progression/PlayerData.h"

#include "progression/ProfileStore.h"

bool PlayerData::GetJobStoryFlags(Job _job) const {
    const auto found = JobStoryFlags.find(_job);
    return found != JobStoryFlags.end() && found->second;
}

void PlayerData::ShowJobStoryFlags(Job _job) {
    JobStoryFlags[_job] = true;
}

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
