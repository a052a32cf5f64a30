#pragma once
// Every view a run needs, headless, in one object that outlives the controller it is given to:
//
//     HeadlessSlotViews views;
//     StageGameManager game(loop.Tasks(), views.Views());
//     views.Attach(game);  // the popups, after construction

#include "controller/StageGameManager.h"
#include "headless/HeadlessGoldPresenter.h"
#include "headless/HeadlessItemPresenter.h"
#include "headless/HeadlessRunPopups.h"
#include "slot/CountingRunSaver.h"
#include "slot/SilentEffectPlayer.h"
#include "slot/SlotViews.h"

class HeadlessSlotViews {
public:
    SilentEffectPlayer effects;
    HeadlessGoldPresenter gold;
    HeadlessItemPresenter items;
    HeadlessRunPopups popups;
    CountingRunSaver saver;

    SlotViews Views() { return {&effects, &gold, &items, &saver}; }
    // The popups answer from the controller's draws, and the controller opens them.
    void Attach(StageGameManager& game) {
        popups.Attach(game);
        game.SetPopups(popups);
    }
};
