#pragma once
// A source that plays back given draws, for tests and replayed scenarios. Each draw is a value v
// in [0, 1] (values outside are clamped) and is mapped exactly as a real draw of that rank would
// be; once the script is used up, a seeded generator takes over so a run can go on.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rulecore/RandomSource.h"
#include "rulecore/SeededRandom.h"

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values, uint32_t fallbackSeed = 0);

    // [a, b): a + floor(v (b - a)), at most b - 1; a when b <= a.
    int32_t Range(int32_t a, int32_t b) override;
    // [a, b]: a + v (b - a).
    float Range(float a, float b) override;
    float Value() override;
    // Takes two draws: the height z = 2 v1 - 1, then the angle 2 pi v2.
    Vector3 OnUnitSphere() override;

    size_t Remaining() const { return values_.size() - next_; }

private:
    float Next();  // only while Remaining() > 0

    std::vector<float> values_;
    size_t next_ = 0;
    SeededRandom fallback_;
};
