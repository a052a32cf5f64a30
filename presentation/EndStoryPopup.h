#pragma once
// The ending story of a run: the job's clear story after the last instalment, its failure story
// after a lost instalment or a run given up. A press turns the page (the line under the pages
// says so until the last); the last page shows the button that leads to the results; skipping
// goes there at once. The back key acts as that button: the results must always
// follow, since they are what grants the run's experience.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/PopupBase.h"

class EndStoryPopup : public PopupBase {
public:
    explicit EndStoryPopup(std::string name = "EndStoryPopup");

    engine::Node* ButtonObj = nullptr;
    engine::Label* PageHint = nullptr;  // "a press turns the page", while pages are left
    engine::Image* Stroy_Image = nullptr;
    engine::Label* Story_Text = nullptr;
    int index = 0;
    bool ClearFlag = false;

    // What the button opens (the results).
    std::function<void()> OpenResults;

    void Open(bool _ClearFlag);
    void NextBtn();
    void SkipBtn();
    void Close() override { SkipBtn(); }

private:
    void ShowPage();
    // The results' button on the last page, the page hint before it.
    void ShowButton(bool shown);
};
