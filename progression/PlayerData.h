#pragma once
// The player's profile: what survives from run to run. One per process, held by the run
// controller beside the run state; the save store replaces its content when a save is read.
//
// So far it carries which jobs' opening stories have been seen and the options the option popups
// show. The option operations flip a flag and save the profile at once, because the player
// expects a toggle to survive a crash right after it.

#include <map>

#include "rulecore/Enums.h"

class PlayerData {
public:
    std::map<Job, bool> JobStoryFlags;  // the job's opening story has been seen; missing = false
    bool BGMMuteFlag = false;           // music muted
    bool SFXMuteFlag = false;           // sound effects muted
    bool StoryRePlayFlag = false;       // show the job's opening story at the start of every run

    bool GetJobStoryFlags(Job _job) const;
    // Marks the story as seen; does not save by itself.
    void ShowJobStoryFlags(Job _job);

    void ChangeBGMMuteFlag();
    void ChangeSFXMuteFlag();
    void ChangeStoryRePlayFlag();
};
