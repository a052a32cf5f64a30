#include "rulecore/MinMaxClass.h"

#include <cmath>

#include "rulecore/RandomSources.h"

bool MinMaxClass::GetBetweenValue(float value) const {
    return min <= value && value <= max;
}

float MinMaxClass::GetRanValue() const {
    return RandomSources::Engine().Range(min, max);
}

int32_t MinMaxClass::GetRanIntValue() const {
    const auto first = static_cast<int32_t>(std::trunc(min));
    const auto last = static_cast<int32_t>(std::floor(max));
    if (last < first) return first;
    // The candidates are picked like a list entry: a uniform index into them.
    return first + RandomSources::Engine().Range(0, last - first + 1);
}
