/*
 * Converts a height and an angle to Cartesian coordinates.
 */
#include "rulecore/RandomSource.h"

#include <cmath>

Vector3 PointOnUnitSphere(float z, float angle) {
    // Clamped so that z rounded just past 1 cannot yield NaN.
    const float radius = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}
