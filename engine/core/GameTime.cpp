#include "engine/core/GameTime.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Each frame the smoothed delta moves this share of the way toward the new delta: steady enough
// to hide one-frame jitter, quick enough to follow a real change of frame rate within a second.
constexpr float kSmoothing = 0.2f;
// Far beyond any wait the game asks for, and far from overflowing when added to a time.
constexpr double kMaxSeconds = 1e9;
}  // namespace

GameTime::GameTime(float fixedStepSeconds) : fixedStep_(ToTicks(fixedStepSeconds)) {
    if (fixedStep_ <= 0) fixedStep_ = ToTicks(0.02);
    now_.fixedDeltaTime = static_cast<float>(ToSeconds(fixedStep_));
}

GameTime::Ticks GameTime::ToTicks(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    if (seconds > kMaxSeconds) seconds = kMaxSeconds;
    return static_cast<Ticks>(seconds * 1e6 + 0.5);  // positive here, so this rounds to nearest
}

void GameTime::SetTimeScale(float scale) {
    scale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

void GameTime::BeginFrame(std::chrono::microseconds unscaledDelta) {
    const Ticks realDelta = unscaledDelta.count() > 0 ? unscaledDelta.count() : 0;
    frameGameDelta_ =
        scale_ == 1.0f ? realDelta : static_cast<Ticks>(static_cast<double>(realDelta) * scale_ + 0.5);
    realTicks_ += realDelta;
    gameTicks_ += frameGameDelta_;
    accumulator_ += frameGameDelta_;

    now_.frameCount += 1;
    now_.timeScale = scale_;
    now_.unscaledDeltaTime = static_cast<float>(ToSeconds(realDelta));
    now_.unscaledTime = ToSeconds(realTicks_);
    EndFixedSteps();
    if (smoothStarted_) {
        now_.smoothDeltaTime += (now_.deltaTime - now_.smoothDeltaTime) * kSmoothing;
    } else {
        now_.smoothDeltaTime = now_.deltaTime;
        smoothStarted_ = true;
    }
}

bool GameTime::BeginFixedStep() {
    if (accumulator_ < fixedStep_) return false;
    accumulator_ -= fixedStep_;
    fixedTicks_ += fixedStep_;
    now_.fixedStepCount += 1;
    now_.deltaTime = now_.fixedDeltaTime;
    now_.time = ToSeconds(fixedTicks_);
    return true;
}

void GameTime::SkipFixedSteps() {
    const Ticks steps = accumulator_ / fixedStep_;
    if (steps == 0) return;
    accumulator_ -= steps * fixedStep_;
    fixedTicks_ += steps * fixedStep_;
    now_.fixedStepCount += static_cast<std::uint64_t>(steps);
}

void GameTime::EndFixedSteps() {
    now_.deltaTime = static_cast<float>(ToSeconds(frameGameDelta_));
    now_.time = ToSeconds(gameTicks_);
}

}  // namespace engine
