#pragma once
// Plain 2D and 3D points for the few rule-side operations that speak in positions (layout clamps,
// shake directions). The screen code converts them to its own types at the boundary.

struct Vector2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vector3&) const = default;
};
