#pragma once
// The game playing itself (reeldebt --autoplay): the attract mode, and the driver of the
// end-to-end check that runs the real game offscreen. It presses what a player would press,
// through the same pointer events: the title's start button (continuing a waiting run), the
// spin button whenever the machine is idle, the first box of every item and treasure offer, the
// main button of every other popup (or the popup itself when it has none), and closes what else
// opens over the title: so it takes the start money, pays a due instalment when it can
// (otherwise, once the game-over button has appeared, ends the run and starts the next one) and
// reads on through the announcements.
// It waits a moment between presses, so every step can be seen.

#include "engine/ui/Application.h"

class AutoPlayer {
public:
    static constexpr int kPauseFrames = 24;  // between two presses

    explicit AutoPlayer(engine::Application& app) : app_(app) {}

    // Once per frame, after the scene's update.
    void Tick();
    int Presses() const { return presses_; }

private:
    void Press(const engine::Node& node);
    void PressBack();

    engine::Application& app_;
    int idleFrames_ = 0;
    int presses_ = 0;
};
