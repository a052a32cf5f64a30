#pragma once
// The popups between spins on the screen: the tax popup, the treasure offer and the item offer,
// made under one layer of the game scene and handed to the run controller as its IRunPopups.
//
//     RunPopups::Hooks hooks;
//     hooks.openIntroScene = [&app] { app.Scenes().Load(IntroScene::kName); };
//     hooks.playBGM = [](BGM music) { SoundManager::Instance()->PlayBGM(music); };
//     popups_ = std::make_unique<RunPopups>(popupLayer, *game_, hooks);
//
// The opening story comes up over the tax popup's greeting; the end of a run (cleared, lost or
// given up) opens the ending story, whose button opens the results, which grant the run's
// experience, close the run and lead back to the title.

#include "slot/SlotViews.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}
class EndStoryPopup;
class ResultPopup;
class SelectItemPopup;
class StoryPopup;
class SelectTreasurePopup;
class StageGameManager;
class TaxPopup;

class RunPopups final : public IRunPopups {
public:
    struct Hooks {
        std::function<void()> openIntroScene;      // load the title scene
        std::function<void(BGM)> playBGM;          // the scene's music
        std::function<void()> refreshGold;         // the counter shows the run's gold
        std::function<void()> openNoAds;           // the no-advertisement notice
        std::function<void(bool clear)> runEnded;  // the run is over, cleared or lost
    };

    // The popups are made under `layer`, which must outlive this object.
    RunPopups(engine::Node& layer, StageGameManager& game, Hooks hooks);
    // The popups stay in the scene's tree; their timed steps end here.
    ~RunPopups() override;
    RunPopups(const RunPopups&) = delete;
    RunPopups& operator=(const RunPopups&) = delete;

    void OpenIntroScene() override;
    void PlayBGM(BGM music) override;
    void OpenStartStory(const JobData& job) override;
    void OpenTaxGreeting(const JobData& job) override;
    void OpenTaxPopup(bool last) override;
    void OpenSelectItem(const std::vector<Item>* saved) override;
    void OpenSelectTreasure(const std::vector<Treasure>* saved) override;
    void OpenEndStory(bool clear) override;

    TaxPopup& Tax() { return *tax_; }
    SelectTreasurePopup& TreasureOffer() { return *treasure_; }
    SelectItemPopup& ItemOffer() { return *item_; }
    ::StoryPopup& Story() { return *story_; }
    ::EndStoryPopup& EndStory() { return *endStory_; }
    ::ResultPopup& Result() { return *result_; }
    // Some popup of the run is showing (the player answers it before the next spin).
    bool AnyOpen() const;

private:
    StageGameManager& game_;
    Hooks hooks_;
    TaxPopup* tax_ = nullptr;
    SelectTreasurePopup* treasure_ = nullptr;
    SelectItemPopup* item_ = nullptr;
    ::StoryPopup* story_ = nullptr;
    ::EndStoryPopup* endStory_ = nullptr;
    ::ResultPopup* result_ = nullptr;
    bool storyPending_ = false;  // a new run's story waits for its greeting
};
