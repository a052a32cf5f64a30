#pragma once
// The run's screen: the five reels of the machine drawn exactly where the rules move them, the
// treasure row, the spin button (Space spins too), the gold counter and the heads-up display
// with the option popup. The scene owns the run controller of this run and hands it its views:
// the effect player (EffectManager on the slot views), the gold and item presentations, and the
// popups between spins.
//
// Layout: a portrait canvas of 1080 x 1920 units. The machine's own space (where the rules put
// slots and treasure cells, 200 units from slot to slot) has its origin at kMachineCentre.

#include "controller/LocalRunSaver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scene.h"
#include "slot/SilentEffectPlayer.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GoldUIManager;
class ItemUIManager;
class MainUI;
class InvenPopup;
class OptionPopup;
class PanelArt;
class Slot;
class SlotEffectPlayer;
class SlotView;
class StageGameManager;
class RunPopups;
class ShowItemInfoPopup_ObjectPool;
class TreasureRowView;
class UIManager;
struct IEffectPlayer;

class MainScene : public engine::Scene {
public:
    static constexpr const char* kName = "MainScene";
    static constexpr engine::Vec2 kMachineCentre{0.0f, 130.0f};

    MainScene();
    ~MainScene() override;

    void Load(engine::Application& app) override;
    void Update(engine::Application& app, float dt) override;
    void Unload(engine::Application& app) override;
    // The window closed: the game quits and Unload saves the run the usual way. During a spin the
    // spin is first dashed to its end (where it saves itself), then the game quits.
    bool HoldQuit(engine::Application& app) override;

    // The spin button's action (also Space): ignored while a popup is open or a spin runs.
    void PressSpin();
    // No spin running and no popup open: the player may spin.
    bool CanSpin() const;
    // A click or Space while the spin's gold is presented: the presentation ends at once (every
    // amount credited as it would have been) and what is left of the spin runs at a dash, so the
    // next popup opens now. Ignored at any other time.
    void FinishPresentation();
    bool Hurrying() const { return hurrying_; }

    // How much faster than written the run's clock goes while the spin's rest is dashed through.
    static constexpr float kHurryTimeScale = 100.0f;

    // The line under the marquee: the gold still missing for the next instalment of `due`, or
    // that the player's `gold` covers it.
    static constexpr std::string_view kDebtMissing = "모자란 골드 ";
    static constexpr std::string_view kDebtCovered = "다음 지급 준비 완료";
    static constexpr std::string_view kAllPaidText = "모든 지급 완료";
    static constexpr std::string_view kDebtPaidOff = "빚을 모두 갚았어요";
    static std::string DebtLine(int32_t due, int64_t gold);

    StageGameManager* Game() { return game_.get(); }
    GoldUIManager* Gold() { return gold_; }
    UIManager* Ui() { return ui_.get(); }
    SlotView* ViewOf(const Slot& slot) const;
    const std::vector<SlotView*>& AllSlotViews() const { return slotViews_; }

private:
    void BuildTopBar(engine::Node& root, engine::Application& app);
    void BuildMachine(engine::Node& root);
    void BuildBottom(engine::Node& root);
    void BuildPopups(engine::Node& root, engine::Application& app);
    void RefreshSpinButton();
    void UpdateClock(engine::Application& app);
    void SetHurry(bool on);
    // Between spins, an item that appears on a slot (the one just taken from an offer) is
    // highlighted where it lands.
    void WatchPlacedItems();

    std::unique_ptr<PanelArt> art_;  // the painted tiles and lights of this scene
    std::unique_ptr<UIManager> ui_;
    std::unique_ptr<IEffectPlayer> effects_;
    std::unique_ptr<RunPopups> popups_;
    std::unique_ptr<ShowItemInfoPopup_ObjectPool> infoPanels_;  // over everything, popups included
    LocalRunSaver saver_;                     // every save of the run goes to its local file
    std::unique_ptr<StageGameManager> game_;  // after its views: it goes first

    GoldUIManager* gold_ = nullptr;
    ItemUIManager* items_ = nullptr;
    MainUI* hud_ = nullptr;
    OptionPopup* options_ = nullptr;
    InvenPopup* inven_ = nullptr;
    engine::Button* spin_ = nullptr;
    engine::Label* spinLabel_ = nullptr;
    engine::Label* nextTaxText_ = nullptr;
    engine::Label* debtText_ = nullptr;
    engine::Label* ownedText_ = nullptr;
    TreasureRowView* treasureRow_ = nullptr;
    std::vector<SlotView*> slotViews_;
    std::map<const Slot*, SlotView*> viewOfSlot_;
    bool canSpinShown_ = true;
    bool hurrying_ = false;
    bool quitAfterSpin_ = false;
    std::map<const Slot*, const void*> placed_;  // what each slot held last frame, between spins
    bool watchingPlaced_ = false;
};
