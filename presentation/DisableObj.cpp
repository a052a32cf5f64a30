#include "presentation/DisableObj.h"

void DisableObj::Setting() {
    timer_ = 0.0f;
    SetActive(true);
}

void DisableObj::Update(float dt) {
    timer_ += dt;
    if (timer_ >= Live_Time) SetActive(false);
}
