#pragma once
// Gold sums that stop at the ends of the 32-bit range instead of wrapping round: a wrapped sum
// would turn a fortune into a debt (and is undefined behaviour besides).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t ClampToGold(int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline int32_t AddGoldSaturated(int32_t a, int32_t b) {
    return ClampToGold(int64_t{a} + b);
}

inline int32_t SubtractGoldSaturated(int32_t a, int32_t b) {
    return ClampToGold(int64_t{a} - b);
}

// A gold amount computed in float (an amount times a multiplier), truncated toward zero as the
// players' totals always were; beyond the range it stops at the ends, NaN pays nothing.
inline int32_t TruncateToGold(float amount) {
    if (std::isnan(amount)) return 0;
    if (amount >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (amount <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(amount);
}
