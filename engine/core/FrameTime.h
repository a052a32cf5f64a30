#pragma once
// What the game knows about time in the current frame. Deltas are float seconds because every
// consumer multiplies them with float speeds; absolute times are double so that a long session
// does not lose precision.

#include <cstdint>

namespace engine {

struct FrameTime {
    float deltaTime = 0.0f;            // game seconds of this frame (scaled by timeScale);
                                       // inside a fixed step it is the fixed step length
    float unscaledDeltaTime = 0.0f;    // real seconds of this frame, ignores timeScale
    float smoothDeltaTime = 0.0f;      // deltaTime averaged over recent frames, for motion
    float fixedDeltaTime = 0.02f;      // game seconds of one fixed step
    float timeScale = 1.0f;            // game seconds per real second
    double time = 0.0;                 // game seconds since start; inside a fixed step, fixed time
    double unscaledTime = 0.0;         // real seconds since start
    std::uint64_t frameCount = 0;      // frames begun so far; the first frame is 1
    std::uint64_t fixedStepCount = 0;  // fixed steps begun so far
};

}  // namespace engine
