#pragma once
// The default generator: a Mersenne Twister whose output is mapped to ranges by our own
// arithmetic. std::uniform_*_distribution differ between standard libraries, which would make a
// seed replay differently on a phone build than on the desktop; mt19937 itself is fully specified.

#include <cstdint>
#include <random>

#include "rulecore/RandomSource.h"

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed);

    int32_t Range(int32_t a, int32_t b) override;
    float Range(float a, float b) override;
    float Value() override;
    Vector3 OnUnitSphere() override;

    uint32_t Seed() const { return seed_; }

private:
    uint32_t seed_;
    std::mt19937 engine_;
};
