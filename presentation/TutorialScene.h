#pragma once
// The tutorial ("TutorialScene"): the pages of content/tutorial.json over a slot machine of its
// own, taught one step at a time (TutorialManager). The machine spins only as the tutorial
// scripts it, and the gold it shows is the tutorial's: the scene sets the player's run aside
// while it runs and puts it back when it closes, so nothing of the tutorial reaches a saved run.

#include "engine/ui/Scene.h"
#include "presentation/TutorialScript.h"
#include "run/StageGameData.h"
#include "slot/SlotReel.h"

#include <array>
#include <map>
#include <memory>

class GoldUIManager;
class PanelArt;
class ShowItemInfoPopup_ObjectPool;
class SlotView;
class TutorialManager;
class UIManager;

class TutorialScene : public engine::Scene {
public:
    static constexpr const char* kName = "TutorialScene";

    explicit TutorialScene(TutorialScript script);
    ~TutorialScene() override;

    void Load(engine::Application& app) override;
    void Update(engine::Application& app, float dt) override;
    void Unload(engine::Application& app) override;

    TutorialManager* Manager() { return manager_.get(); }
    std::array<SlotReel, 5>& Reels() { return reels_; }
    SlotView* ViewOf(const Slot& slot) const;

private:
    void BuildMachine(engine::Node& root);
    void BuildPages(engine::Node& root, engine::Application& app);

    TutorialScript script_;
    StageGameData playerRun_;  // the player's run, set aside while the tutorial plays
    std::unique_ptr<PanelArt> art_;
    std::unique_ptr<UIManager> ui_;
    std::unique_ptr<ShowItemInfoPopup_ObjectPool> infoPanels_;
    std::unique_ptr<TutorialManager> manager_;
    std::array<SlotReel, 5> reels_;
    std::map<const Slot*, SlotView*> viewOfSlot_;
    GoldUIManager* gold_ = nullptr;
    bool loaded_ = false;
};
