#pragma once
// The player's profile: what survives from run to run. One per process, held by the run
// controller beside the run state; the save store replaces its content when a save is read.
//
// So far it carries the options the option popups show. The option operations flip a flag and
// save the profile at once, because the player expects a toggle to survive a crash right after it.

class PlayerData {
public:
    bool BGMMuteFlag = false;      // music muted
    bool SFXMuteFlag = false;      // sound effects muted
    bool StoryRePlayFlag = false;  // show the job's opening story at the start of every run

    void ChangeBGMMuteFlag();
    void ChangeSFXMuteFlag();
    void ChangeStoryRePlayFlag();
};
