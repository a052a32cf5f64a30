#pragma once
// Keeps the two timelines of the game: real (unscaled) time and game time, which runs at
// timeScale and drives the fixed steps. Time is counted in whole microseconds so that waits
// and fixed steps land on exact frames (five frames of 0.02 s are exactly a 0.1 s wait),
// while FrameTime shows the same values as seconds.

#include "engine/core/FrameTime.h"

#include <chrono>
#include <cstdint>

namespace engine {

class GameTime {
public:
    using Ticks = std::int64_t;  // microseconds

    explicit GameTime(float fixedStepSeconds = 0.02f);

    // Starts a frame that lasted unscaledDelta of real time.
    void BeginFrame(std::chrono::microseconds unscaledDelta);
    // Takes one fixed step out of the accumulated game time; false when less than a step is left.
    bool BeginFixedStep();
    // Takes every whole fixed step at once, for frames in which nothing listens to them.
    void SkipFixedSteps();
    // Back from the fixed steps to the frame's own values.
    void EndFixedSteps();

    void SetTimeScale(float scale);  // negative or non-finite values count as 0
    float TimeScale() const { return scale_; }

    const FrameTime& Now() const { return now_; }
    Ticks GameTicks() const { return gameTicks_; }
    Ticks RealTicks() const { return realTicks_; }
    Ticks FixedStepTicks() const { return fixedStep_; }
    // Game time still missing before the next fixed step can be taken.
    Ticks UntilFixedStep() const { return fixedStep_ - accumulator_; }

    // Seconds to whole microseconds, rounded; negative and non-finite values give 0.
    static Ticks ToTicks(double seconds);
    static double ToSeconds(Ticks ticks) { return static_cast<double>(ticks) * 1e-6; }

private:
    FrameTime now_;
    Ticks fixedStep_;
    float scale_ = 1.0f;
    Ticks gameTicks_ = 0;
    Ticks realTicks_ = 0;
    Ticks frameGameDelta_ = 0;
    Ticks accumulator_ = 0;
    Ticks fixedTicks_ = 0;
    bool smoothStarted_ = false;
};

}  // namespace engine
