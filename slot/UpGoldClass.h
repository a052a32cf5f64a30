#pragma once
// One amount of a spin's gold on its way to the counter: where it is first shown and whether it
// is shown at all (a treasure on another page of the treasure row pays without a label).

#include <cstdint>

#include "run/Vector.h"

struct UpGoldClass {
    int32_t Gold = 0;
    Vector2 StartPos;
    bool ShowFlag = true;
};
