/*
 * Moves a node along a straight line between two points, turning round at each end.
 */
#include "presentation/MoveLoopObj.h"

#include "presentation/WidgetTime.h"

#include <algorithm>

void MoveLoopObj::OnShown() {
    if (started_) return;  // a hidden and shown again object goes on from where it was
    started_ = true;
    progress_ = 0.0f;
    rising_ = true;
    Place();
}

void MoveLoopObj::Update(float dt) {
    const float step = WidgetTime::Delta(dt, false) * speed;
    progress_ += rising_ ? step : -step;
    Place();
    // progress_ may overshoot, say to 1.05: Place clamps that to End_Pos, and the next step counts
    // down from 1.05.
    if (progress_ > 1.0f) rising_ = false;
    if (progress_ < 0.0f) rising_ = true;
}

void MoveLoopObj::Place() {
    const float t = std::clamp(progress_, 0.0f, 1.0f);
    Rect().anchoredPosition = Start_Pos + (End_Pos - Start_Pos) * t;
}
