/*
 * Measures the steady-clock time between successive calls and returns it, capped, as the frame
 * length.
 */
#include "engine/core/RealClock.h"

#include "engine/core/GameTime.h"

#include <thread>

namespace engine {

RealClock::RealClock(float targetFrameSeconds, float maxFrameSeconds)
    : targetFrame_(GameTime::ToTicks(targetFrameSeconds)), maxFrame_(GameTime::ToTicks(maxFrameSeconds)) {}

std::chrono::microseconds RealClock::NextFrameDelta(const FrameRequest& /*request*/) {
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    if (!lastFrame_) {
        // The first frame has no predecessor to measure against.
        lastFrame_ = Steady::now();
        return microseconds(0);
    }
    // Counts from the previous frame, so work is included: a 16 ms target after 10 ms of work
    // sleeps about 6 ms.
    if (targetFrame_.count() > 0) std::this_thread::sleep_until(*lastFrame_ + targetFrame_);
    const Steady::time_point now = Steady::now();
    microseconds delta = duration_cast<microseconds>(now - *lastFrame_);
    // Stored before the cap, so time cut off is not added to the next frame.
    lastFrame_ = now;
    if (maxFrame_.count() > 0 && delta > maxFrame_) delta = maxFrame_;
    return delta;
}

}  // namespace engine
