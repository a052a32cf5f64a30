#pragma once
// Where a frame's length comes from. The frame loop asks its clock once per frame; the clock
// is the only thing that differs between the window, tests and the fast simulator, so game
// rules never read the wall clock themselves.

#include <chrono>
#include <optional>

namespace engine {

// What the tasks are waiting for, so a clock that may skip time knows how far it can jump.
struct FrameRequest {
    bool wantsNextFrame = false;  // some task resumes at the next frame whatever its length
    // Real time until the earliest timed wake-up or fixed step a task waits for; empty when no
    // task waits on time (or only on game time while the time scale is 0).
    std::optional<std::chrono::microseconds> untilWake;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The real (unscaled) length of the frame about to begin.
    virtual std::chrono::microseconds NextFrameDelta(const FrameRequest& request) = 0;
};

}  // namespace engine
