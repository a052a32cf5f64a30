#pragma once
// The start of a new run: the three jobs, each with its level and its start content, and the
// three difficulty buttons. Normal opens for a job once it has cleared Easy, Hard once it has
// cleared Normal; the first time either is shown open, a short guide explains it. The job of the
// last run is chosen when the popup opens.

#include <functional>
#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PressTrigger.h"
#include "presentation/PopupBase.h"
#include "rulecore/Enums.h"

struct JobData;
class ShowItemInfo;
class YesNoPopup;

class SelectJobBox : public engine::Image {
public:
    static constexpr engine::Vec2 kSize{300.0f, 640.0f};
    static constexpr float kStartPictureScale = 1.6f;  // the start content's pictures, times its text

    explicit SelectJobBox(std::string name);

    engine::Label* NameText = nullptr;
    engine::Label* DescriptionText = nullptr;
    engine::Image* image = nullptr;
    engine::PressTrigger* trigger = nullptr;
    engine::Node* SelectObj = nullptr;
    engine::Node* IdleObj = nullptr;
    ShowItemInfo* New_ItemInfo = nullptr;

    void Setting(const JobData& _jobData, std::function<void(Job)> _selectAct);
    Job BoxJob() const { return job_; }

    // "시작 아이템" and a picture link per different start item ("X2 " after one that repeats),
    // then the same for the start treasures when the job has any.
    static std::string StartContentText(const JobData& job);

private:
    Job job_ = Job::Adventurer;
    std::function<void(Job)> selectAct_;
};

class SelectJobPopup : public PopupBase {
public:
    explicit SelectJobPopup(std::string name = "SelectJobPopup");

    std::map<Job, SelectJobBox*> JobBoxes;
    engine::Node* LockNormalObj = nullptr;
    engine::Node* LockHardObj = nullptr;
    YesNoPopup* NormalTuto = nullptr;
    YesNoPopup* HardTuto = nullptr;
    Job NowChoiceJob = Job::Adventurer;

    // Loads the game scene once the choice is written into the run state.
    std::function<void()> LoadMainScene;

    void Open() override;
    void SelectJob(Job _job);
    void EasyBtn() { StartRun(StageDifficulty::Easy); }
    void NormalBtn() { StartRun(StageDifficulty::Normal); }
    void HardBtn() { StartRun(StageDifficulty::Hard); }

    // The difficulty as its button names it; the other screens that name a run's difficulty use
    // the same word.
    static const char* DifficultyName(StageDifficulty difficulty);

    // What the guide of a newly opened difficulty (Normal, Hard) says, with its number of
    // instalments from the installed balance.
    static std::string GuideText(StageDifficulty difficulty);

private:
    void StartRun(StageDifficulty difficulty);
};
