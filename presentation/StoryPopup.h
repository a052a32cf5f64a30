#pragma once
// The opening story of a new run: the job's pages one after another (a tap or the next button turns
// the page), then the last page's text alone on the closing view, fading out, and the popup goes.
// Skipping at any moment, or the end of the fade, marks the job's story as seen and saves the
// profile, so the story does not come back in the job's later runs (unless the replay option asks).

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/PopupBase.h"

class StoryPopup : public PopupBase {
public:
    static constexpr float kEndHoldSeconds = 2.0f;    // the closing text stands still
    static constexpr float kEndAfterSeconds = 0.75f;  // after the fade, before the popup goes

    explicit StoryPopup(engine::Scheduler& scheduler, std::string name = "StoryPopup");

    // The line under a story's pages that tells the player a press turns the page; both story
    // screens (this and the ending, EndStoryPopup) show it.
    static engine::Label& AddPageHint(engine::Node& parent);

    engine::Node* StoryObj = nullptr;
    engine::Node* EndObj = nullptr;
    engine::Image* Stroy_Image = nullptr;
    engine::Label* Story_Text = nullptr;
    engine::Label* End_Text = nullptr;
    int index = 0;

    // Shows the first page of the run's job.
    void Open() override;
    void NextBtn();
    void SkipBtn();
    // The back key skips the story.
    void Close() override { SkipBtn(); }

    bool Closing() const { return closing_; }

private:
    void ShowPage();
    engine::Task EndSequence();
    // Marks the story seen, saves the profile and hides the popup.
    void Finish();

    engine::Scheduler& scheduler_;
    bool closing_ = false;
    engine::TaskOwner tasks_;  // last: the fade stops before the labels it changes go
};
