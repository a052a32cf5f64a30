#pragma once
// Driving the real game offscreen like a player: a press in the middle of a node, and the frame
// kept as a picture for docs/ when REELDEBT_SCREENSHOT_DIR is set.

#include "engine/ui/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Saves the frame under $REELDEBT_SCREENSHOT_DIR when it is set (how docs/ gets its pictures).
inline void MaybeSave(engine::Application& app, const char* name) {
    const char* dir = std::getenv("REELDEBT_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    std::string error;
    EXPECT_TRUE(app.GetMedia().SaveScreenshot((std::filesystem::path(dir) / name).string(), error)) << error;
}

// The centre of a node, in output pixels.
inline engine::Vec2 CentreOf(const engine::Node& node) {
    return node.ToScreen().Apply(node.LocalRect().Center());
}

// A press and release in the middle of `node`, then one frame.
inline void Click(engine::Application& app, const engine::Node& node) {
    app.Inject({engine::InputEventType::PointerDown, CentreOf(node)});
    app.Inject({engine::InputEventType::PointerUp, CentreOf(node)});
    app.RunFrame();
}

// A new run of a job whose story the profile has not seen opens with the story over the tax
// popup's greeting: skips it, as a player in a hurry does (nothing when no story shows).
inline void SkipOpeningStory(engine::Application& app, engine::Node& sceneRoot) {
    engine::Node* story = sceneRoot.Find("Popups/StoryPopup");
    if (!story || !story->IsActive()) return;
    if (engine::Node* skip = story->Find("SkipButton")) Click(app, *skip);
}

// The greeting of a new run answered as a player does: the opening story skipped (when it
// shows), then the tax popup's main button for the start money and again to close the first
// announcement.
inline void AnswerTheGreeting(engine::Application& app, engine::Node& sceneRoot) {
    SkipOpeningStory(app, sceneRoot);
    engine::Node* button = sceneRoot.Find("Popups/TaxPopup/Panel/PrimaryButton");
    ASSERT_NE(button, nullptr);
    for (int press = 0; press < 2; ++press) Click(app, *button);
}

// The title's start button for a new run: the job selection opens with the last job chosen (when
// a run is waiting, through the continue-or-new popup's "새 게임"), and its Easy button starts it.
inline void StartNewRunFromTitle(engine::Application& app) {
    engine::Node& title = app.Scenes().Current()->Root();
    Click(app, *title.Find("StartButton"));
    engine::Node* waiting = title.Find("Popups/LoadGamePopup");
    ASSERT_NE(waiting, nullptr);
    if (waiting->IsActive()) Click(app, *waiting->Find("Panel/NewGameButton"));
    engine::Node* jobs = title.Find("Popups/SelectJobPopup");
    ASSERT_NE(jobs, nullptr);
    ASSERT_TRUE(jobs->IsActive());
    Click(app, *jobs->Find("Panel/EasyButton"));
}

// The title's start button for the waiting run: the continue-or-new popup's "이어하기".
inline void ContinueRunFromTitle(engine::Application& app) {
    engine::Node& title = app.Scenes().Current()->Root();
    Click(app, *title.Find("StartButton"));
    engine::Node* waiting = title.Find("Popups/LoadGamePopup");
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(waiting->IsActive());
    Click(app, *waiting->Find("Panel/ContinueButton"));
}
