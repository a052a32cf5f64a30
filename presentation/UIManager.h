#pragma once
// The shell of one scene: which popups are open (in the order they were opened), the device back
// key, and where the scene's shared popups and counters are found. One per scene; the first one
// alive is the instance every popup reports to, and when it goes the next live one takes over
// (a scene change briefly has two).
//
// Back key (Escape on the desktop), each frame it went down:
//   0. an item information panel is open: close the newest one (and its chain), nothing else;
//   1. a popup is open: close the last opened one, and nothing else;
//   2. otherwise count the press; at two presses the count starts again and the quit
//      confirmation opens;
//   3. otherwise reset the count one second later (one reset pending at a time).
// So two presses within a second with no popup open ask whether to quit the game; presses while
// QuitBlocked() holds (a spin runs) are not counted.

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "engine/media/Geometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputState.h"
#include "presentation/ObjectPool.h"

#include <functional>
#include <vector>

class PopupBase;
class YesNoPopup;
class NoAdsPopup;
class GameQuitPopup;
class GoldUIManager;
class ItemUIManager;
class ShowItemInfo;

class UIManager {
public:
    static constexpr float kDoublePressSeconds = 1.0f;

    // Back-key resets run as tasks on `scheduler`.
    explicit UIManager(engine::Scheduler& scheduler);
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // The scene's manager, or null when no scene has one.
    static UIManager* Instance();

    // ---- what the scene hands over when it builds itself (null until it does)
    engine::Canvas* MainCanvas = nullptr;
    PopupBase* SelectItemPopup = nullptr;
    PopupBase* SelectTreasurePopup = nullptr;
    PopupBase* TaxPopup = nullptr;
    PopupBase* ResultPopup = nullptr;
    PopupBase* StoryPopup = nullptr;
    PopupBase* EndStoryPopup = nullptr;
    ObjectPool<ShowItemInfo>* ShowItemInfo_ObjectPool = nullptr;
    ::GoldUIManager* GoldUiManager = nullptr;
    ::ItemUIManager* ItemUIManager = nullptr;
    ::YesNoPopup* YesNoPopup = nullptr;
    ::NoAdsPopup* NoAdsPopup = nullptr;
    ::GameQuitPopup* QuitPopup = nullptr;

    // While this says so (the reels spin), the double press asks nothing: a quit dialog opened
    // under a running spin would be covered by the popups the spin opens as it ends, and the
    // next back press would close those instead of the dialog the player asked for.
    std::function<bool()> QuitBlocked;

    // Popups fade in and out (PopupBase) while this is on; the scene turns it off when the game
    // runs faster than written, and ticks the fades with Tick. Off by default (tools, tests).
    bool Transitions = false;
    void Tick(float dt);
    // A popup whose fade Tick is to carry on (PopupBase calls it).
    void Animate(PopupBase& popup);

    // ---- the registry
    std::vector<PopupBase*> OpenPopups;
    int clickcount = 0;

    // Appends the popup. A popup already listed keeps its place: refreshing an open popup by
    // opening it again must not make one back press close nothing visible.
    void OpenPopup(PopupBase& popup);
    void ClosePopup(PopupBase& popup);
    // Drops a popup that is going away, without calling it.
    void ForgetPopup(const PopupBase& popup);
    // Closes the last opened popup through its own Close; false when none is open.
    bool BackSpaceInput();

    // ---- the back key
    void Update(const engine::InputState& input);
    void BackKeyDown();
    bool ResetPending() const { return resetPending_; }

    // The main canvas's scale (x, y): distances authored in canvas units times this are output
    // pixels, the units the world positions of nodes are in. (1, 1) without a canvas.
    engine::Vec2 GetCanvasMultiple_ByBaseSize() const;

private:
    engine::Task ResetClickCount();

    engine::Scheduler& scheduler_;
    std::vector<PopupBase*> animating_;
    bool resetPending_ = false;
    engine::TaskOwner tasks_;  // last: its tasks stop before the members they use go
};
