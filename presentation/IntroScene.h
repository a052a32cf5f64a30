#pragma once
// The title screen: the game's name, the machine whose window of 14 item and treasure pictures
// plays the demonstration (IntroAnimationManager, content/intro_animation.json), and the start
// button that opens a run ("MainScene"). The round buttons of the top right corner, from the
// corner inwards, are the options, the daily quests and the collection.
//
// The first time it opens in a process it reports the game's start and loads the saved profile
// and run (IntroManager::FirstStart). When a saved run is waiting (at least one spin), the start
// button asks whether to continue it in its saved phase or to begin a new one (LoadGamePopup);
// otherwise it opens the job and difficulty selection at once. The game scene then gives a new
// run its start content, the opening story and the tax popup's greeting.

#include "engine/ui/Button.h"
#include "engine/ui/Scene.h"
#include "presentation/IntroAnimationData.h"
#include "presentation/IntroManager.h"

#include <memory>

class IntroAnimationManager;
class IntroSignIn;
class Intro_InvenPopup;
class QuestPopup;
class Intro_OptionPopup;
class LoadGamePopup;
class SelectJobPopup;
class ShowItemInfoPopup_ObjectPool;
class TutorialPopup;
class UIManager;

// Keys: Enter or Space presses the start button (when no popup is open), Escape closes the top
// popup or, pressed twice, asks whether to quit, as on the run screen.
class IntroScene : public engine::Scene {
public:
    static constexpr const char* kName = "IntroScene";
    // Pictures a second of the title's own motion (the demonstration) in a window.
    static constexpr float kAmbientDrawRate = 15.0f;

    // `animation` is the title's demonstration (content/intro_animation.json).
    explicit IntroScene(IntroAnimationScript animation = {});
    ~IntroScene() override;

    void Load(engine::Application& app) override;
    void Update(engine::Application& app, float dt) override;
    void Unload(engine::Application& app) override;

    // The title's controller: the first-start steps and where the start button leads.
    IntroManager& Manager() { return manager_; }

    UIManager* Ui() { return ui_.get(); }
    Intro_OptionPopup* Options() { return options_; }
    Intro_InvenPopup* Collection() { return collection_; }
    IntroAnimationManager* Demonstration() { return demo_; }
    // The invitation to the tutorial (the sign-in flow opens it for a profile without
    // TutorialFlag); null before Load.
    TutorialPopup* Tutorial_Popup() const { return tutorialPopup_; }
    // The daily quests; null before Load.
    QuestPopup* Quest_Popup() const { return questPopup_; }

private:
    // Draws the day's quests when a new day has begun on the title, and shows them.
    void RenewQuestsWhenDue();

    IntroAnimationScript animation_;
    IntroManager manager_;
    std::unique_ptr<UIManager> ui_;
    engine::Button* start_ = nullptr;
    IntroAnimationManager* demo_ = nullptr;
    Intro_OptionPopup* options_ = nullptr;
    TutorialPopup* tutorialPopup_ = nullptr;
    QuestPopup* questPopup_ = nullptr;
    Intro_InvenPopup* collection_ = nullptr;
    std::unique_ptr<ShowItemInfoPopup_ObjectPool> infoPanels_;  // over the popups
    std::unique_ptr<IntroSignIn> signIn_;                       // the sign-in popup on top of everything
};
