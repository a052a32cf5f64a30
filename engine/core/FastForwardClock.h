#pragma once
// Jumps straight to the next wake-up, so waits cost no real time: a whole spin of the simulator
// runs in microseconds. Frames that some task needs anyway (NextFrame, WaitUntil) get the
// nominal length, so per-frame progress loops still end after the same number of frames.

#include "engine/core/Clock.h"

namespace engine {

class FastForwardClock final : public Clock {
public:
    explicit FastForwardClock(float nominalFrameSeconds = 1.0f / 60.0f);

    std::chrono::microseconds NextFrameDelta(const FrameRequest& request) override;

private:
    const std::chrono::microseconds nominalFrame_;
};

}  // namespace engine
