#include "slot/Shake.h"

#include "rulecore/RandomSources.h"

namespace {
constexpr float kShakeDistance = 3.5f;
// Float steps that add up to the duration (five of 0.02 s for 0.1 s) fall a hair short of 1;
// they end the shake all the same instead of adding a step.
constexpr float kProgressTolerance = 1e-5f;
}  // namespace

engine::Task ShakeOffsets(std::vector<Vector2*> offsets, float seconds) {
    float progress = 0;
    while (progress < 1.0f - kProgressTolerance) {
        const float step = co_await engine::NextFixedStep();
        // A shake of no length still takes its one step, rather than dividing by zero.
        progress = seconds > 0 ? progress + step / seconds : 1.0f;
        for (Vector2* offset : offsets) {
            const Vector3 point = RandomSources::Engine().OnUnitSphere();
            *offset = {point.x * kShakeDistance, point.y * kShakeDistance};
        }
    }
    for (Vector2* offset : offsets) *offset = {};
}
