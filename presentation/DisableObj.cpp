/*
 * Counts scaled game time while shown and hides the node once Live_Time is reached.
 */
#include "presentation/DisableObj.h"

#include "presentation/WidgetTime.h"

void DisableObj::Setting() {
    timer_ = 0.0f;
    SetActive(true);
}

void DisableObj::Update(float dt) {
    timer_ += WidgetTime::Delta(dt, false);
    if (timer_ >= Live_Time) SetActive(false);
}
