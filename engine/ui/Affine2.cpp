/*
 * Builds rotations from degrees and inverts transforms through the determinant.
 */
#include "engine/ui/Affine2.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine2 Affine2::Rotate(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

std::optional<Affine2> Affine2::Inverse() const {
    const float det = Determinant();
    // A scale of 0 on either axis flattens the plane and cannot be undone.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The old translation goes through the inverted linear part, negated, so (tx, ty) maps back to
    // the origin.
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
