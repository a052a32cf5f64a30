#pragma once
// Wall-clock frames for the window. A hitch (a debugger break, a slow disk) is capped so that
// one long frame does not fire a burst of fixed steps or skip an animation.

#include "engine/core/Clock.h"

#include <chrono>
#include <optional>

namespace engine {

class RealClock final : public Clock {
public:
    // targetFrameSeconds > 0 sleeps until a frame has lasted that long (a frame-rate cap for
    // when the display does not pace presentation); 0 never sleeps.
    explicit RealClock(float targetFrameSeconds = 0.0f, float maxFrameSeconds = 1.0f / 3.0f);

    std::chrono::microseconds NextFrameDelta(const FrameRequest& request) override;

private:
    using Steady = std::chrono::steady_clock;
    const std::chrono::microseconds targetFrame_;
    const std::chrono::microseconds maxFrame_;
    std::optional<Steady::time_point> lastFrame_;
};

}  // namespace engine
