#pragma once
// The title screen: the game's name, a reel window of item pictures, and the start button that
// opens a run ("MainScene").
//
// The first time it opens in a process it reports the game's start and loads the saved profile
// and run. When a saved run is waiting (at least one spin), the start button continues it in its
// saved phase and a second button begins a new one instead. A new run begins in the job and
// difficulty selection; the game scene then gives the start content, the opening story and the
// tax popup's greeting.

#include "engine/ui/Button.h"
#include "engine/ui/Scene.h"

#include <memory>

class IntroSignIn;
class Intro_InvenPopup;
class QuestPopup;
class Intro_OptionPopup;
class SelectJobPopup;
class ShowItemInfoPopup_ObjectPool;
class TutorialPopup;
class UIManager;

// Keys: Enter or Space presses the start button (when no popup is open), Escape closes the top
// popup or, pressed twice, asks whether to quit, as on the run screen.
class IntroScene : public engine::Scene {
public:
    static constexpr const char* kName = "IntroScene";

    IntroScene();
    ~IntroScene() override;

    void Load(engine::Application& app) override;
    void Update(engine::Application& app, float dt) override;
    void Unload(engine::Application& app) override;

    // What the first intro of a process does before anything else: reports the game's start,
    // sets the save folder, loads the profile and then the run, and starts the rewarded ads.
    // Later intros (back from a run) skip it.
    static void FirstStart();
    // Whether FirstStart has run in this process (tests put it back).
    static bool Initial;
    // Whether the first start found a saved profile.
    static bool LoadPlayerDataFlag;

    // The run state set up for a new run of LastJob on Easy (the game scene starts it).
    static void StartNewRun();

    UIManager* Ui() { return ui_.get(); }
    Intro_OptionPopup* Options() { return options_; }
    Intro_InvenPopup* Collection() { return collection_; }
    // The invitation to the tutorial (the sign-in flow opens it for a profile without
    // TutorialFlag); null before Load.
    TutorialPopup* Tutorial_Popup() const { return tutorialPopup_; }
    // The daily quests; null before Load.
    QuestPopup* Quest_Popup() const { return questPopup_; }

private:
    std::unique_ptr<UIManager> ui_;
    engine::Button* start_ = nullptr;
    Intro_OptionPopup* options_ = nullptr;
    SelectJobPopup* selectJob_ = nullptr;
    TutorialPopup* tutorialPopup_ = nullptr;
    QuestPopup* questPopup_ = nullptr;
    Intro_InvenPopup* collection_ = nullptr;
    std::unique_ptr<ShowItemInfoPopup_ObjectPool> infoPanels_;  // over the popups
    std::unique_ptr<IntroSignIn> signIn_;                       // the sign-in popup on top of everything
};
