#pragma once
// The time the small self-running widgets move by. Nodes are updated with the frame's real time;
// a widget that follows game time scales it by the game's time scale (the scheduler's, which the
// game scene installs), one marked to ignore it does not (a menu that keeps moving while the game
// is slowed). Main thread only.

#include <functional>

class WidgetTime {
public:
    // Where the game's time scale comes from; empty = 1.
    static void SetScaleSource(std::function<float()> source);
    static float Scale();
    // The step a widget moves by this frame.
    static float Delta(float realSeconds, bool ignoreScale) {
        return ignoreScale ? realSeconds : realSeconds * Scale();
    }
};
