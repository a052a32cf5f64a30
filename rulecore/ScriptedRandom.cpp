/*
 * Serves draws from the script, then from the seeded generator. The script is checked before each
 * single draw, so one OnUnitSphere call can pair a scripted height with a generated angle.
 */
#include "rulecore/ScriptedRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

ScriptedRandom::ScriptedRandom(std::vector<float> values, uint32_t fallbackSeed)
    : values_(std::move(values)), fallback_(fallbackSeed) {}

float ScriptedRandom::Next() {
    return std::clamp(values_[next_++], 0.0f, 1.0f);
}

int32_t ScriptedRandom::Range(int32_t a, int32_t b) {
    if (Remaining() == 0) return fallback_.Range(a, b);
    const float v = Next();
    // An empty range still spends a draw, as in SeededRandom.
    if (b <= a) return a;
    const int64_t span = static_cast<int64_t>(b) - static_cast<int64_t>(a);
    const auto offset = static_cast<int64_t>(std::floor(static_cast<double>(v) * static_cast<double>(span)));
    // v = 1 needs the cap: Range(0, 3) gives offset 3, lowered to 2.
    return static_cast<int32_t>(static_cast<int64_t>(a) + std::min(offset, span - 1));
}

float ScriptedRandom::Range(float a, float b) {
    if (Remaining() == 0) return fallback_.Range(a, b);
    return a + Next() * (b - a);
}

float ScriptedRandom::Value() {
    if (Remaining() == 0) return fallback_.Value();
    return Next();
}

Vector3 ScriptedRandom::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return PointOnUnitSphere(z, angle);
}
