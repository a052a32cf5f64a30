#pragma once
// What a run needs from whoever shows it. The rules reach the screen only through these few
// interfaces: the window implements them in presentation/, tests, tools and the simulator use the
// headless ones (gold credited at once, every effect 0 s long, offers answered by a policy).
// Keep them narrow: a rule that needs something new from the screen is a design decision.

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "rulecore/Enums.h"
#include "slot/UpGoldClass.h"
#include "slot/UpItemClass.h"

class Slot;
class TreasureSlot;
struct JobData;
class StageGameData;

// Plays visual effects on slots. The duration is all the rules need: an effect waits for the
// longest duration it was told, so a player that reports 0 makes every wait one frame long.
struct IEffectPlayer {
    virtual ~IEffectPlayer() = default;
    // Starts the effect on the slot and returns its length in seconds; 0 when nothing plays
    // (Effect::None, or a kind the player does not know).
    virtual float Play(Effect kind, const Slot& at) = 0;
    // The same on a cell of the treasure row (an effect that hands out a treasure shows it there).
    virtual float Play(Effect kind, const TreasureSlot& at) = 0;
};

// The gold counter. It, not the spin, credits the gold: every amount handed over is added to the
// run through StageGameManager::PlusGold exactly once, before the returned task ends.
struct IGoldPresenter {
    virtual ~IGoldPresenter() = default;
    virtual engine::Task UpGoldAsync(std::vector<UpGoldClass> golds) = 0;
    // Gold gained outside the spin's collection: shown as one total and credited the same way.
    virtual void ShowTotalGold(int32_t gold) = 0;
    // The counter shows the run's gold as it stands (a resumed run).
    virtual void UpdateGoldText() = 0;
};

// Shows the items produced during a spin flying into the inventory; changes nothing in the run.
struct IItemPresenter {
    virtual ~IItemPresenter() = default;
    virtual engine::Task UpItemAsync(std::vector<UpItemClass> items) = 0;
};

// The popups and scene changes a run asks for. Each one takes over from here: the run goes on
// when the player answers it (the headless one answers at once, by its policy).
struct IRunPopups {
    virtual ~IRunPopups() = default;
    // The game scene was opened without the content: back to the title.
    virtual void OpenIntroScene() = 0;
    // The scene's music (the game scene plays Main when it opens).
    virtual void PlayBGM(BGM music) = 0;
    // A new run: the job's opening story (asked for only when the profile has not seen it or
    // wants it replayed), then the tax popup's greeting.
    virtual void OpenStartStory(const JobData& job) = 0;
    virtual void OpenTaxGreeting(const JobData& job) = 0;
    // An instalment is due; `last` when it is the difficulty's final one.
    virtual void OpenTaxPopup(bool last) = 0;
    // The item offer: a fresh draw (saved is null), or (a resumed run) exactly the saved one.
    virtual void OpenSelectItem(const std::vector<Item>* saved) = 0;
    // The treasure offer after a paid instalment: a fresh draw (saved is null), or (a resumed run)
    // exactly the saved one. Closing it opens the item offer.
    virtual void OpenSelectTreasure(const std::vector<Treasure>* saved) = 0;
    // The run is over, cleared or lost: the ending story and the results take over.
    virtual void OpenEndStory(bool clear) = 0;
};

// Writes the run to the local save whenever a rule says the run is saved.
struct IRunSaver {
    virtual ~IRunSaver() = default;
    virtual void SaveRun(const StageGameData& run) = 0;
};

// The set a game scene hands to its run controller. None may be null; all must outlive it. The
// popups usually need the controller themselves, so they are given to it after construction
// (StageGameManager::SetPopups).
struct SlotViews {
    IEffectPlayer* effects = nullptr;
    IGoldPresenter* gold = nullptr;
    IItemPresenter* items = nullptr;
    IRunSaver* saver = nullptr;
};
