#pragma once
// Shakes the target for ShakeTime: every fixed step it jumps in a random direction by up to
// ShakeValue canvas units (never less than a quarter of that on either screen axis, so it always
// visibly moves), and it ends exactly where it started.

#include "presentation/EffectBase.h"
#include "rulecore/RandomSource.h"

#include <functional>

class ShakeEffect : public EffectBase {
public:
    static constexpr float kShakeTime = 0.75f;
    static constexpr float kShakeValue = 5.0f;
    static constexpr float kLeastShare = 0.25f;

    // `random` gives the directions; `canvasScale` the main canvas's scale (x, y), read when the
    // shake starts.
    ShakeEffect(RandomSource& random, std::function<engine::Vec2()> canvasScale);

    float ShakeTime = kShakeTime;
    float ShakeValue = kShakeValue;

    engine::Task Effect_Event(std::weak_ptr<engine::Node> _Obj) override;
    float GetEffectTime() const override { return ShakeTime; }

private:
    // Moves the target to `origin` plus a world (output pixel, y up) offset.
    static void Place(engine::Node& target, engine::Vec2 origin, engine::Vec2 worldOffset);

    RandomSource& random_;
    std::function<engine::Vec2()> canvasScale_;
};
