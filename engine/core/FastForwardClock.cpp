/*
 * Answers each frame request with the time until the next wake-up, or the nominal length when no
 * wake-up is known.
 */
#include "engine/core/FastForwardClock.h"

#include "engine/core/GameTime.h"

namespace engine {

FastForwardClock::FastForwardClock(float nominalFrameSeconds)
    : nominalFrame_(GameTime::ToTicks(nominalFrameSeconds)) {}

std::chrono::microseconds FastForwardClock::NextFrameDelta(const FrameRequest& request) {
    if (request.wantsNextFrame || !request.untilWake) return nominalFrame_;
    return *request.untilWake;
}

}  // namespace engine
