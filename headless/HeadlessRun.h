#pragma once
// A run of the game without a window: the fast-forward clock, the headless views and the run
// controller, wired together. Tools, tests and the simulator drive whole spins through it; a
// spin takes microseconds because the clock jumps straight to the next wake-up.
//
//     HeadlessRun run;
//     run.Game().BuildDrawPools();
//     run.Spin();

#include "controller/StageGameManager.h"
#include "engine/core/FastForwardClock.h"
#include "engine/core/FrameLoop.h"
#include "headless/HeadlessSlotViews.h"

class HeadlessRun {
public:
    static constexpr int kMaxFramesPerSpin = 100000;

    HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    StageGameManager& Game() { return game_; }
    SlotMachine& Machine() { return game_.SlotMachine; }
    HeadlessSlotViews& Views() { return views_; }
    engine::FrameLoop& Loop() { return loop_; }

    // Presses the spin button and runs frames until the spin has finished; false when no spin
    // started (one was already running) or it did not finish within the frame budget.
    bool Spin(int maxFrames = kMaxFramesPerSpin);
    // Game seconds since the run was built.
    double Now() const { return loop_.Time().time; }

private:
    engine::FastForwardClock clock_;
    engine::FrameLoop loop_;
    HeadlessSlotViews views_;
    StageGameManager game_;  // last: its tasks stop before the loop goes away
};
