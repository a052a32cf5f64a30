#pragma once
// An authored range, as effects and reels carry it ("between 2 and 5 gold", a rolling speed).

#include <cstdint>

class MinMaxClass {
public:
    MinMaxClass() = default;
    MinMaxClass(float min, float max) : min(min), max(max) {}

    float min = 0;
    float max = 0;

    // min <= value <= max.
    bool GetBetweenValue(float value) const;
    // A uniform float in [min, max], both ends included (engine source).
    float GetRanValue() const;
    // One of the whole numbers trunc(min), trunc(min) + 1, ... up to max, uniformly (engine
    // source). The first candidate is min truncated toward zero, so 1.5..3.7 draws from 1, 2, 3.
    // A range holding no such number (min above max, or -1.5..-1.2) yields trunc(min) without
    // drawing, rather than indexing an empty set.
    int32_t GetRanIntValue() const;
};
