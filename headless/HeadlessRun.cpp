/*
 * Presses the spin button only when idle, then has the loop run frames until the spin's task
 * completes.
 */
#include "headless/HeadlessRun.h"

HeadlessRun::HeadlessRun() : loop_(clock_), game_(loop_.Tasks(), views_.Views()) {
    views_.Attach(game_);
}

bool HeadlessRun::Spin(int maxFrames) {
    if (game_.SlotMachine.GetNowSpinFlag()) return false;
    game_.PressSpinBtn();
    return loop_.RunUntilDone(game_.SlotMachine.SpinTask(), maxFrames);
}
