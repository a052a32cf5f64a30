#pragma once
// Every view a run needs, headless, in one object that outlives the controller it is given to:
//
//     HeadlessSlotViews views;
//     StageGameManager game(loop.Tasks(), views.Views());
//     views.Attach(game);

#include "slot/HeadlessEffectPlayer.h"
#include "slot/HeadlessGoldPresenter.h"
#include "slot/HeadlessItemPresenter.h"
#include "slot/HeadlessRunPopups.h"
#include "slot/HeadlessRunSaver.h"
#include "slot/SlotViews.h"

class HeadlessSlotViews {
public:
    HeadlessEffectPlayer effects;
    HeadlessGoldPresenter gold;
    HeadlessItemPresenter items;
    HeadlessRunPopups popups;
    HeadlessRunSaver saver;

    SlotViews Views() { return {&effects, &gold, &items, &popups, &saver}; }
    void Attach(StageGameManager& game) { popups.Attach(game); }
};
