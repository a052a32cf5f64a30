#pragma once
// The player's profile: what survives from run to run. One per process, held by the run
// controller beside the run state; the save store replaces its content when a save is read.
//
// Per job it keeps the experience earned and how often each difficulty was cleared; levels follow
// from the experience and the balance table and are never stored. Besides that: the daily quests,
// the first-time flags, the sound options and the number of finished runs.
//
// The option operations flip a flag and save the profile at once, because the player expects a
// toggle to survive a crash right after it. Everything else is saved by whoever changes it.

#include <cstdint>
#include <map>

#include "progression/PlayerQuestData.h"
#include "rulecore/Enums.h"
#include "run/MemberKind.h"

struct BalanceData;

class PlayerData {
public:
    // The saved members, in the order the save files and the record server know them.
    std::map<Job, int32_t> JobExperience;  // a job without an entry has 0
    std::map<StageDifficulty, int32_t> Adventurer_StageClearCount;
    std::map<StageDifficulty, int32_t> Priest_StageClearCount;
    std::map<StageDifficulty, int32_t> Magician_StageClearCount;
    ::PlayerQuestData PlayerQuestData;
    std::map<Job, bool> JobStoryFlags;  // the job's opening story has been seen; missing = false
    bool NormalTutoFlag = false;        // the guide shown when Normal is first unlocked was dismissed
    bool HardTutoFlag = false;          // the same for Hard
    bool BGMMuteFlag = false;           // music muted
    bool SFXMuteFlag = false;           // sound effects muted
    bool StoryRePlayFlag = false;       // show the job's opening story at the start of every run
    bool TutorialFlag = false;          // the tutorial has been completed
    int32_t PlayCount = 0;              // finished runs

    // ---- Experience and levels ----
    // The level operations read the installed balance table (BalanceManager).
    int32_t GetJobExperience(Job _job) const;
    // Adds to the job's experience; a total beyond the 32-bit range stops at its top.
    void PlusEXP(Job _job, int32_t _value);
    int32_t GetLevel(Job _job) const;
    static int32_t GetLevel(int32_t Experience);
    // What level _Level takes to complete: entry _Level - 1 of NeedExp (0 outside the table).
    static int32_t GetNeedExperience(int32_t _Level);
    // Experience earned within the current level; at the maximum level it keeps growing.
    int32_t GetNowRemainder(Job _job) const;
    static int32_t GetNowRemainder(int32_t Experience);
    // Progress within the current level, within-level experience / what the level takes.
    float GetExperiencePercent(Job _job) const;
    static float GetExperiencePercent(int32_t Experience);

    // The same rules on a given table, for tools and tests that hold no installed content.
    static int32_t GetLevel(const BalanceData& balance, int32_t Experience);
    static int32_t GetNeedExperience(const BalanceData& balance, int32_t _Level);
    static int32_t GetNowRemainder(const BalanceData& balance, int32_t Experience);
    static float GetExperiencePercent(const BalanceData& balance, int32_t Experience);

    // ---- Clears ----
    // Counts one clear of the difficulty for the job; a value that is none of the three jobs is
    // ignored.
    void StageClear(Job _job, StageDifficulty _diffi);
    // Whether the job has cleared the difficulty at least once.
    bool Get_StageClearFlag(Job _job, StageDifficulty _diffi) const;

    // ---- Stories and options ----
    bool GetJobStoryFlags(Job _job) const;
    // Marks the story as seen; does not save by itself.
    void ShowJobStoryFlags(Job _job);

    void ChangeBGMMuteFlag();
    void ChangeSFXMuteFlag();
    void ChangeStoryRePlayFlag();

    // Every saved member in declaration order, for the save store and the JSON form.
    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("JobExperience", self.JobExperience, MemberKind::Field);
        visit("Adventurer_StageClearCount", self.Adventurer_StageClearCount, MemberKind::Field);
        visit("Priest_StageClearCount", self.Priest_StageClearCount, MemberKind::Field);
        visit("Magician_StageClearCount", self.Magician_StageClearCount, MemberKind::Field);
        visit("PlayerQuestData", self.PlayerQuestData, MemberKind::Field);
        visit("JobStoryFlags", self.JobStoryFlags, MemberKind::Field);
        visit("NormalTutoFlag", self.NormalTutoFlag, MemberKind::Field);
        visit("HardTutoFlag", self.HardTutoFlag, MemberKind::Field);
        visit("BGMMuteFlag", self.BGMMuteFlag, MemberKind::Field);
        visit("SFXMuteFlag", self.SFXMuteFlag, MemberKind::Field);
        visit("StoryRePlayFlag", self.StoryRePlayFlag, MemberKind::Field);
        visit("TutorialFlag", self.TutorialFlag, MemberKind::Field);
        visit("PlayCount", self.PlayCount, MemberKind::Field);
    }
};
