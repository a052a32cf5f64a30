#include "rulecore/SeededRandom.h"

#include <cmath>
#include <numbers>

SeededRandom::SeededRandom(uint32_t seed) : seed_(seed), engine_(seed) {}

int32_t SeededRandom::Range(int32_t a, int32_t b) {
    const uint64_t bits = engine_();
    if (b <= a) return a;
    // Multiply-shift maps 32 random bits onto the span without a modulo; the bias is below
    // span / 2^32, far under anything a game range can show.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>((bits * span) >> 32));
}

float SeededRandom::Range(float a, float b) {
    return a + Value() * (b - a);
}

float SeededRandom::Value() {
    // Dividing by 2^32 - 1 (not 2^32) makes both 0 and 1 reachable, as the percent rolls expect.
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

Vector3 SeededRandom::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return PointOnUnitSphere(z, angle);
}
