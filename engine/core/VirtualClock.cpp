/*
 * Reports the same frame length on each request until it is changed, whatever the request says;
 * the length is held in whole microseconds, so FrameSeconds returns the converted value.
 */
#include "engine/core/VirtualClock.h"

#include "engine/core/GameTime.h"

namespace engine {

VirtualClock::VirtualClock(float frameSeconds) : frame_(GameTime::ToTicks(frameSeconds)) {}

void VirtualClock::SetFrameSeconds(float frameSeconds) {
    frame_ = std::chrono::microseconds(GameTime::ToTicks(frameSeconds));
}

float VirtualClock::FrameSeconds() const {
    return static_cast<float>(GameTime::ToSeconds(frame_.count()));
}

std::chrono::microseconds VirtualClock::NextFrameDelta(const FrameRequest& /*request*/) {
    return frame_;
}

}  // namespace engine
