#pragma once
// The one door through which the game's rules draw random numbers. Every pick, roll and shuffle
// goes through a RandomSource so that a seed (or a scripted list of draws) reproduces a run.

#include <cstdint>

#include "rulecore/Vector.h"

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Uniform integer in [a, b); a when b <= a. Every call consumes exactly one draw, even an
    // empty range, so that a recorded script stays aligned whatever the ranges were.
    virtual int32_t Range(int32_t a, int32_t b) = 0;
    // Uniform float in [a, b], both ends included.
    virtual float Range(float a, float b) = 0;
    // Uniform float in [0, 1], both ends included: the percent rolls compare it with p / 100.
    virtual float Value() = 0;
    // A uniformly distributed point on the unit sphere (used by shakes).
    virtual Vector3 OnUnitSphere() = 0;
};

// The point at height z in [-1, 1] and the given angle around the vertical axis; uniform height and
// uniform angle give a uniform point on the sphere (Archimedes), which both sources use.
Vector3 PointOnUnitSphere(float z, float angle);
