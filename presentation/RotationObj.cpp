/*
 * Turns the node a little each frame, wrapping its angle at 360 degrees.
 */
#include "presentation/RotationObj.h"

#include "presentation/WidgetTime.h"

#include <cmath>

void RotationObj::Update(float dt) {
    float angle = std::fmod(Rect().rotation + WidgetTime::Delta(dt, false) * speed, 360.0f);
    // fmod keeps the sign, so a negative speed can give -10, which becomes 350.
    if (angle < 0.0f) angle += 360.0f;
    Rect().rotation = angle;
}
