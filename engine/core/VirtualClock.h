#pragma once
// Frames of a chosen length, for tests that step the game frame by frame.

#include "engine/core/Clock.h"

namespace engine {

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(float frameSeconds = 1.0f / 60.0f);

    void SetFrameSeconds(float frameSeconds);
    float FrameSeconds() const;

    std::chrono::microseconds NextFrameDelta(const FrameRequest& request) override;

private:
    std::chrono::microseconds frame_;
};

}  // namespace engine
